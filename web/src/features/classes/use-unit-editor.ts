"use client";

import {
  type ClassroomUnit,
  createClassroom,
  createGroup,
  type GroupUnit,
  getClassrooms,
  updateClassroom,
  updateGroup,
} from "@kelto/contract";
import { useEffect, useRef, useState } from "react";
import { alert } from "@/lib/alerts";
import { defaultErrorText, reportFailure, useOperation } from "@/lib/request";
import type { UnitKind } from "./class-form";

export type UnitReadState =
  | { status: "none" }
  | { status: "loading" }
  | { status: "ready"; classroom?: ClassroomUnit; group?: GroupUnit }
  | { status: "failed" };

/**
 * The unit a duplicate or edit starts from, read once the structure is known. A reply that is no
 * success or carries no unit is a failure: the edit route must not offer a form that would overwrite it.
 */
export function useUnitRead(id: string | null, kind: UnitKind | null): UnitReadState {
  const [state, setState] = useState<UnitReadState>({ status: id === null ? "none" : "loading" });
  const asked = useRef(false);
  const { mutate } = useOperation(getClassrooms, { alert: false });
  useEffect(() => {
    if (id === null || kind === null || asked.current) return;
    asked.current = true;
    mutate(
      kind === "group"
        ? { groupId: id, itemsType: "groups", classroomId: null }
        : { classroomId: id, itemsType: "classrooms", groupId: null },
      {
        onSuccess: ({ succeeded, reply }) => {
          const classroom = reply.payload?.classroom;
          const group = reply.payload?.group;
          const found = kind === "group" ? group !== undefined : classroom !== undefined;
          setState(
            succeeded && found
              ? { status: "ready", ...(classroom ? { classroom } : {}), ...(group ? { group } : {}) }
              : { status: "failed" },
          );
        },
        onError: () => setState({ status: "failed" }),
      },
    );
  }, [id, kind, mutate]);
  return state;
}

/** A save reply may come as a list whose first element is the envelope. */
export function saveOutcome(response: unknown): { succeeded: boolean; message?: string } {
  const envelope = Array.isArray(response) ? response[0] : response;
  if (typeof envelope !== "object" || envelope === null) return { succeeded: false };
  const { status, message } = envelope as { status?: unknown; message?: unknown };
  return {
    succeeded: status === "success",
    ...(typeof message === "string" && message !== "" ? { message } : {}),
  };
}

/** The four saves of the editor; each resolves to whether it succeeded, having said so. */
export function useUnitSaves() {
  const options = { alert: false } as const;
  const operations = {
    createClassroom: useOperation(createClassroom, options),
    createGroup: useOperation(createGroup, options),
    updateClassroom: useOperation(updateClassroom, options),
    updateGroup: useOperation(updateGroup, options),
  };
  const pending = Object.values(operations).some((operation) => operation.isPending);

  async function run(send: () => Promise<{ response: unknown }>, successText: string): Promise<boolean> {
    try {
      const { response } = await send();
      const outcome = saveOutcome(response);
      if (outcome.succeeded) {
        alert({ status: "success", message: outcome.message ?? successText, position: "top-center" });
      } else if (Array.isArray(response)) {
        // An error inside a list is not one the REST client recognised: say it here.
        alert({ status: "error", message: outcome.message ?? defaultErrorText, position: "top-center" });
      }
      return outcome.succeeded;
    } catch (error) {
      // Error envelopes were shown by the REST client; a lost connection is shown here.
      reportFailure(error);
      return false;
    }
  }

  return { operations, pending, run };
}
