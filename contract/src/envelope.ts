import { z } from "zod";

/**
 * The reply envelope of every platform operation. `status` is "success" or "error"; any other word
 * (login's "unverified") counts as not successful and the caller decides what to show.
 */
export function envelope<Payload extends z.ZodType>(payload: Payload) {
  return z.object({
    status: z.string(),
    message: z.string().optional(),
    payload: payload.optional(),
    token: z.string().optional(),
  });
}

/** The envelope of operations whose reply carries only a status and a message. */
export const messageReply = z.object({ status: z.string(), message: z.string().optional() });

export type MessageReply = z.infer<typeof messageReply>;
