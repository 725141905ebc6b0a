"use client";

import { getClassrooms } from "@kelto/contract";
import { useEffect, useState } from "react";
import type { UnitKind } from "@/lib/class-unit";
import { useOperation } from "@/lib/request";
import type { ClassUnit } from "./unit-facts";

export type UnitState = { status: "loading" } | { status: "ready"; unit: ClassUnit } | { status: "failed" };

/** The page's unit, read once per id and kind; a reply that comes after the address changed is dropped. */
export function useClassUnit(id: string | null, kind: UnitKind): UnitState {
  const { mutateAsync: read } = useOperation(getClassrooms, { alert: false });
  const [state, setState] = useState<UnitState>({ status: "loading" });
  useEffect(() => {
    if (id === null || id === "") {
      setState({ status: "failed" });
      return;
    }
    setState({ status: "loading" });
    let current = true;
    const body =
      kind === "group"
        ? { groupId: id, itemsType: "groups" as const, classroomId: null }
        : { classroomId: id, itemsType: "classrooms" as const, groupId: null };
    read(body).then(
      ({ reply, succeeded }) => {
        if (!current) return;
        const unit = reply.payload?.classroom ?? reply.payload?.group;
        setState(succeeded && unit !== undefined ? { status: "ready", unit } : { status: "failed" });
      },
      () => {
        if (current) setState({ status: "failed" });
      },
    );
    return () => {
      current = false;
    };
  }, [id, kind, read]);
  return state;
}
