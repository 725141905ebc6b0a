"use client";

import type { Operation } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import type { z } from "zod";
import { takeArrivedRead } from "./request";
import { readReply } from "./tolerant-reply";
import { asEnvelope, type SuccessPayload, useOperation } from "./use-operation";

/**
 * A read that a component makes once as it opens, and again on `reload`. When the same read was
 * sent ahead of the page and its reply has already come, the component is first drawn with it and
 * sends nothing; otherwise it is sent once the component is drawn. `value` is what `pick` takes
 * from the latest successful reply, undefined before the first; `isPending` while a read is sent.
 */
export function useOpeningRead<Op extends Operation, Value>(
  operation: Op,
  body: z.input<Op["body"]>,
  pick: (payload: SuccessPayload<Op>) => Value,
): { value: Value | undefined; isPending: boolean; reload: () => void } {
  const [opening] = useState(() => arrivedPayload(operation, body));
  const [value, setValue] = useState<Value | undefined>(() => (opening ? pick(opening.payload) : undefined));
  const { mutate, isPending } = useOperation(operation, {
    alert: false,
    actions: { onSuccess: (payload) => setValue(pick(payload)) },
  });
  const latestBody = useRef(body);
  latestBody.current = body;
  const reload = useCallback(() => mutate(latestBody.current), [mutate]);
  useEffect(() => {
    if (opening === undefined) reload();
  }, [opening, reload]);
  return { value, isPending, reload };
}

/** The success payload of a read sent ahead whose reply has come (see `takeArrivedRead`). */
function arrivedPayload<Op extends Operation>(
  operation: Op,
  body: z.input<Op["body"]>,
): { payload: SuccessPayload<Op> } | undefined {
  const arrived = takeArrivedRead(operation.path, body ?? {}, operation.method);
  if (arrived === undefined) return undefined;
  const envelope = asEnvelope(readReply(operation, arrived.response));
  if (envelope?.status !== "success") return undefined;
  return { payload: envelope.payload as SuccessPayload<Op> };
}
