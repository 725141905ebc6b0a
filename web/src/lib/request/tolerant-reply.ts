import type { Operation } from "@kelto/contract";
import type { z } from "zod";
import { isRecord } from "../records";

type Output<Op extends Operation> = z.output<Op["reply"]>;

/**
 * A reply as a page may read it: the envelope's fields, and of the payload only those fields that
 * have the contract's shape. Anything else the server sent (or failed to send) is left out, so a page
 * reads `reply.payload?.settings` and never meets a field of the wrong type.
 */
export type TolerantReply<Op extends Operation> =
  Output<Op> extends { status: string; payload?: infer Payload }
    ? {
        status: string;
        message?: string;
        token?: string;
        payload?: Payload extends Record<string, unknown> ? Partial<Payload> : Payload;
      }
    : Output<Op> | undefined;

type Shaped = { shape: Record<string, z.ZodType> };
type Wrapped = { unwrap(): z.ZodType };

// Read by form rather than `instanceof`, so a second copy of zod in the bundle changes nothing.
function shapeOf(schema: unknown): Record<string, z.ZodType> | undefined {
  const shape = (schema as Partial<Shaped> | undefined)?.shape;
  return typeof shape === "object" && shape !== null ? shape : undefined;
}

function payloadShape(reply: z.ZodType): Record<string, z.ZodType> | undefined {
  let payload: unknown = shapeOf(reply)?.payload;
  if (typeof (payload as Partial<Wrapped> | undefined)?.unwrap === "function") {
    payload = (payload as Wrapped).unwrap();
  }
  return shapeOf(payload);
}

/** Reads a parsed reply body against an operation's reply schema, keeping what fits. */
export function readReply<Op extends Operation>(operation: Op, response: unknown): TolerantReply<Op> {
  const whole = operation.reply.safeParse(response);
  if (whole.success) return whole.data as TolerantReply<Op>;
  if (!isRecord(response) || shapeOf(operation.reply) === undefined) {
    // A bare reply (a list, say) that does not fit is no reply at all.
    return undefined as TolerantReply<Op>;
  }
  const reply: Record<string, unknown> = {
    status: typeof response.status === "string" ? response.status : "",
  };
  if (typeof response.message === "string") reply.message = response.message;
  if (typeof response.token === "string") reply.token = response.token;
  const shape = payloadShape(operation.reply);
  if (shape !== undefined && isRecord(response.payload)) {
    const payload: Record<string, unknown> = {};
    for (const [field, schema] of Object.entries(shape)) {
      const read = schema.safeParse(response.payload[field]);
      if (read.success && read.data !== undefined) payload[field] = read.data;
    }
    reply.payload = payload;
  }
  return reply as TolerantReply<Op>;
}
