import type { Operation } from "@kelto/contract";
import type { z } from "zod";
import type { OperationMutation, TolerantReply } from "@/lib/request";

/** A successful reply's payload, or null when the read failed (the client has shown why). */
export async function readPayload<Op extends Operation>(
  send: OperationMutation<Op>["mutateAsync"],
  body: z.input<Op["body"]>,
): Promise<NonNullable<TolerantReply<Op>> extends { payload?: infer Payload } ? Payload | null : never> {
  try {
    const result = await send(body);
    if (!result.succeeded) return null as never;
    const reply = result.reply as { payload?: unknown } | undefined;
    return (reply?.payload ?? {}) as never;
  } catch {
    return null as never;
  }
}

/** The reply's cursor and done flag; a list also ends when no cursor comes back. */
export function pagingOfReply(payload: { cursor?: string | null; isDone?: boolean }): {
  cursor: string | null;
  isDone: boolean;
} {
  const cursor = payload.cursor ?? null;
  return { cursor, isDone: payload.isDone === true || cursor === null };
}
