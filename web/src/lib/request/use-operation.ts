import type { Operation } from "@kelto/contract";
import { type UseMutationResult, useMutation } from "@tanstack/react-query";
import type { z } from "zod";
import { type AlertPosition, alert } from "../alerts";
import { alertStatusOf, replyText } from "./reply-alert";
import { type RequestOptions, request } from "./request";
import { readReply, type TolerantReply } from "./tolerant-reply";

/** What an operation hook's handlers receive for every reply that `request` resolved with. */
export type OperationReply<Op extends Operation> = {
  /** The reply as a page may read it (see `readReply`). */
  reply: TolerantReply<Op>;
  succeeded: boolean;
  /** The parsed body as it came. */
  response: unknown;
  res: Response;
};

export type SuccessPayload<Op extends Operation> =
  TolerantReply<Op> extends { payload?: infer Payload } ? Payload | undefined : TolerantReply<Op>;

export type OperationActions<Op extends Operation> = {
  /** A reply whose status is "success"; it gets the payload (or the bare reply). */
  onSuccess?: (payload: SuccessPayload<Op>, reply: OperationReply<Op>) => void;
  /** A reply with another status word ("unverified" ...); "error" replies reject instead. */
  onUnsuccessful?: (reply: OperationReply<Op>) => void;
  /** `request` rejected: the connection, the HTTP status, an unreadable body or an error envelope. */
  onError?: (error: Error) => void;
};

export type OperationHookConfig<Op extends Operation> = {
  /** Passed to `request`: mostly just {locale}. */
  options?: Omit<RequestOptions, "method">;
  actions?: OperationActions<Op>;
  /**
   * The toast for a resolved reply: its message, else `successText` for a success, else the default
   * error text; false shows none. Error envelopes are shown by `request` itself.
   */
  alert?: false | { successText?: string; position?: AlertPosition };
  /** Runs first for every resolved reply, whatever its status. */
  onReply?: (reply: OperationReply<Op>) => void;
};

export type OperationMutation<Op extends Operation> = UseMutationResult<
  OperationReply<Op>,
  Error,
  z.input<Op["body"]>
>;

/** The one way a page calls a platform operation: a mutation whose variables are the operation's body. */
export function useOperation<Op extends Operation>(
  operation: Op,
  config: OperationHookConfig<Op> = {},
): OperationMutation<Op> {
  const { options, actions, alert: alerting, onReply } = config;
  return useMutation({
    mutationFn: async (body: z.input<Op["body"]>) => {
      const { response, res } = await request(operation.path, body ?? {}, {
        ...options,
        method: operation.method,
      });
      const reply = readReply(operation, response);
      const status = typeof reply === "object" && reply !== null && "status" in reply ? reply.status : "";
      return { reply, response, res, succeeded: status === "success" } satisfies OperationReply<Op>;
    },
    onSuccess: (result) => {
      onReply?.(result);
      const envelope = asEnvelope(result.reply);
      if (alerting !== false && envelope !== undefined) {
        const text = replyText(envelope, alerting?.successText);
        if (text !== null) {
          alert({
            status: alertStatusOf(envelope.status),
            message: text,
            position: alerting?.position ?? "top-center",
          });
        }
      }
      if (result.succeeded) {
        const payload = envelope === undefined ? result.reply : envelope.payload;
        actions?.onSuccess?.(payload as SuccessPayload<Op>, result);
      } else {
        actions?.onUnsuccessful?.(result);
      }
    },
    onError: (error) => actions?.onError?.(error),
  });
}

/** The status, message and payload of an envelope; undefined for a reply that is none. */
export function asEnvelope(
  reply: unknown,
): { status: string; message?: string; payload?: unknown } | undefined {
  if (typeof reply !== "object" || reply === null || Array.isArray(reply)) return undefined;
  const fields = reply as Record<string, unknown>;
  if (typeof fields.status !== "string") return undefined;
  return {
    status: fields.status,
    ...(typeof fields.message === "string" ? { message: fields.message } : {}),
    payload: fields.payload,
  };
}

/** Declares a page's hook for one operation: `export const useLogin = operationHook(login)`. */
export function operationHook<Op extends Operation>(operation: Op) {
  return (config?: OperationHookConfig<Op>): OperationMutation<Op> => useOperation(operation, config);
}
