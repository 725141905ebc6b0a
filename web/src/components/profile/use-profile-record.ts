"use client";

import type { Operation } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import type { z } from "zod";
import { useOperation } from "@/lib/request";

export type ProfileState = "loading" | "error" | "ready";

/** How long a profile may take before the page gives up and shows its error state. */
export const profileTimeout = 10_000;

/**
 * Reads the record a profile page shows, once per id. A missing id, a reply without the record, a
 * failure or no record within `timeout` all give the error state; a reply for an earlier id is
 * dropped, so a slow answer about another person never fills the page.
 *
 * - `id`: the `_id` of the address (null or empty when it has none).
 * - `operation`, `bodyOf`: the read and its body for an id.
 * - `pick`: the record in the raw reply, or undefined when the reply holds none.
 */
export function useProfileRecord<Op extends Operation, Record>({
  id,
  operation,
  bodyOf,
  pick,
  timeout = profileTimeout,
}: {
  id: string | null | undefined;
  operation: Op;
  bodyOf: (id: string) => z.input<Op["body"]>;
  pick: (response: unknown) => Record | undefined;
  timeout?: number;
}) {
  const [record, setRecord] = useState<Record | undefined>(undefined);
  const [state, setState] = useState<ProfileState>(id ? "loading" : "error");
  const latest = useRef(0);
  const read = useOperation(operation, { alert: false });
  const given = useRef({ bodyOf, pick, mutate: read.mutate });
  given.current = { bodyOf, pick, mutate: read.mutate };

  const load = useCallback((targetId: string, { quiet = false }: { quiet?: boolean } = {}) => {
    const call = ++latest.current;
    if (!quiet) setState("loading");
    given.current.mutate(given.current.bodyOf(targetId), {
      onSuccess: ({ response, succeeded }) => {
        if (call !== latest.current) return;
        const found = succeeded ? given.current.pick(response) : undefined;
        if (found === undefined) {
          if (!quiet) setState("error");
          return;
        }
        setRecord(found);
        setState("ready");
      },
      onError: () => {
        if (call === latest.current && !quiet) setState("error");
      },
    });
  }, []);

  useEffect(() => {
    setRecord(undefined);
    if (!id) {
      latest.current++;
      setState("error");
      return;
    }
    load(id);
    const timer = setTimeout(() => {
      // Still waiting: stop, unless a record arrived meanwhile.
      setState((current) => (current === "loading" ? "error" : current));
    }, timeout);
    return () => clearTimeout(timer);
  }, [id, load, timeout]);

  return {
    state,
    record,
    /** Changes the shown record in place (a new card key, an edited relation). */
    setRecord,
    /** Reads the record again without leaving the page's current state. */
    reload: () => {
      if (id) load(id, { quiet: true });
    },
  };
}
