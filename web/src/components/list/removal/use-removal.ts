"use client";

import { useRef, useState } from "react";
import type { RemovalPerson } from "../confirm-removal-dialog";
import type { EligibilityResult } from "./eligibility";
import type { RemovalActions, RemovalCheckActions, RemovalHookConfig } from "./removal-operations";

interface Mutation<Body> {
  /** `onSettled` of one call runs only when it is the latest call. */
  mutate: (body: Body, options?: { onSettled?: () => void }) => void;
  isPending: boolean;
}

type CheckAnswer = { result: EligibilityResult } | { error: string };

/**
 * The check-then-act protocol of a removal: opening the dialog sends the check at once; confirming
 * is possible only once the check allowed it and nothing runs; the action goes with the check's body.
 */
export function useRemoval<Body>({
  useCheck,
  useAction,
  onRemoved,
}: {
  useCheck: (config: RemovalHookConfig<RemovalCheckActions>) => Mutation<Body>;
  useAction: (config: RemovalHookConfig<RemovalActions>) => Mutation<Body>;
  onRemoved?: (payload: unknown) => void;
}) {
  const [target, setTarget] = useState<{ body: Body; person: RemovalPerson } | null>(null);
  const [answer, setAnswer] = useState<CheckAnswer | null>(null);
  // Every check's answer lands here; only the latest check's settling takes it, so a slow answer
  // about the person of an earlier opening never decides this one.
  const lastAnswer = useRef<CheckAnswer | null>(null);

  const check = useCheck({
    actions: {
      onSuccess: (result) => {
        lastAnswer.current = { result };
      },
      onError: (error) => {
        lastAnswer.current = { error };
      },
    },
  });
  const action = useAction({
    actions: {
      onSuccess: (payload) => {
        setTarget(null);
        onRemoved?.(payload);
      },
    },
  });

  function open(body: Body, person: RemovalPerson) {
    setTarget({ body, person });
    setAnswer(null);
    lastAnswer.current = null;
    check.mutate(body, { onSettled: () => setAnswer(lastAnswer.current) });
  }

  const result = answer !== null && "result" in answer ? answer.result : null;
  const checkError = answer !== null && "error" in answer ? answer.error : null;
  const pending = check.isPending || action.isPending;
  const allowed = result?.allowed === true && checkError === null;
  return {
    open,
    close: () => setTarget(null),
    /** The dialog's text: the check's error, else its message, else the page's own text. */
    description: (defaultText: string) => checkError ?? (result?.message || defaultText),
    dialog: {
      open: target !== null,
      onOpenChange: (isOpen: boolean) => {
        if (!isOpen) setTarget(null);
      },
      person: target?.person ?? null,
      pending,
      disabled: !allowed,
      onConfirm: () => {
        if (target !== null && allowed && !pending) action.mutate(target.body);
      },
    },
  };
}
