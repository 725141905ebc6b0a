"use client";

import {
  canDeleteSchoolUser,
  canFireStudent,
  canFireTeacher,
  deleteSchoolUser,
  fireStudent,
  fireTeacher,
  type Operation,
} from "@kelto/contract";
import { useTranslations } from "next-intl";
import {
  type OperationMutation,
  type OperationReply,
  type RequestOptions,
  useOperation,
} from "@/lib/request";
import { type EligibilityResult, eligibilityOf } from "./eligibility";

export interface RemovalCheckActions {
  onSuccess?: (result: EligibilityResult) => void;
  /** The thrown error's message, or the operation's fallback text when it carries none. */
  onError?: (message: string) => void;
}

export interface RemovalActions {
  /** The reply's payload, or its `data` when it has no payload. */
  onSuccess?: (payload: unknown) => void;
  onError?: (message: string) => void;
}

export interface RemovalHookConfig<Actions> {
  options?: Omit<RequestOptions, "method">;
  actions?: Actions;
}

type Texts = ReturnType<typeof useTranslations<"listsTable">>;
type FallbackKey = "checkDeleteFailed" | "deleteFailed" | "checkFireFailed" | "fireFailed";
type SuccessKey = "deleted" | "studentRemoved" | "teacherRemoved";

function record(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
}

/** The removal's result as the page gets it: the reply's payload, else its `data`. */
export function removalPayloadOf(response: unknown): unknown {
  const reply = record(response);
  return reply.payload ?? reply.data ?? {};
}

function failure(error: Error, fallback: string): string {
  return error.message.trim() !== "" ? error.message : fallback;
}

function useRemovalCheck<Op extends Operation>(
  operation: Op,
  fallback: FallbackKey,
  { options, actions }: RemovalHookConfig<RemovalCheckActions> = {},
): OperationMutation<Op> {
  const t: Texts = useTranslations("listsTable");
  return useOperation(operation, {
    options,
    alert: false,
    actions: {
      onSuccess: (_payload, reply: OperationReply<Op>) => actions?.onSuccess?.(eligibilityOf(reply.response)),
      // A reply that is not a success never allows a removal, whatever its payload says.
      onUnsuccessful: (reply) => actions?.onSuccess?.({ ...eligibilityOf(reply.response), allowed: false }),
      onError: (error) => actions?.onError?.(failure(error, t(`removal.${fallback}`))),
    },
  });
}

function useRemovalAction<Op extends Operation>(
  operation: Op,
  success: SuccessKey,
  fallback: FallbackKey,
  { options, actions }: RemovalHookConfig<RemovalActions> = {},
): OperationMutation<Op> {
  const t: Texts = useTranslations("listsTable");
  return useOperation(operation, {
    options,
    alert: { successText: t(`removal.${success}`), position: "top-center" },
    actions: {
      onSuccess: (_payload, reply: OperationReply<Op>) =>
        actions?.onSuccess?.(removalPayloadOf(reply.response)),
      onUnsuccessful: (reply) => {
        const message = record(reply.response).message;
        actions?.onError?.(
          typeof message === "string" && message !== "" ? message : t(`removal.${fallback}`),
        );
      },
      onError: (error) => actions?.onError?.(failure(error, t(`removal.${fallback}`))),
    },
  });
}

export const useCanDeleteSchoolUser = (config?: RemovalHookConfig<RemovalCheckActions>) =>
  useRemovalCheck(canDeleteSchoolUser, "checkDeleteFailed", config);
export const useDeleteSchoolUser = (config?: RemovalHookConfig<RemovalActions>) =>
  useRemovalAction(deleteSchoolUser, "deleted", "deleteFailed", config);
export const useCanFireStudent = (config?: RemovalHookConfig<RemovalCheckActions>) =>
  useRemovalCheck(canFireStudent, "checkFireFailed", config);
export const useFireStudent = (config?: RemovalHookConfig<RemovalActions>) =>
  useRemovalAction(fireStudent, "studentRemoved", "fireFailed", config);
export const useCanFireTeacher = (config?: RemovalHookConfig<RemovalCheckActions>) =>
  useRemovalCheck(canFireTeacher, "checkFireFailed", config);
export const useFireTeacher = (config?: RemovalHookConfig<RemovalActions>) =>
  useRemovalAction(fireTeacher, "teacherRemoved", "fireFailed", config);
