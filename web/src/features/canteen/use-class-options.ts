"use client";

import { getClassrooms, type TeachingUnit } from "@kelto/contract";
import { useEffect, useState } from "react";
import { useOperation } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { sessionFetchBy } from "@/lib/session";

/** The picker waits this long after it is shown, and after each keystroke, before it asks. */
export const classSearchDelayMs = 300;

/** Classes (flat schools) or groups (grouped schools) whose title holds the search text. */
export function useClassOptions(search: string, active: boolean) {
  const { config, isResolved } = useSchoolConfig();
  const [options, setOptions] = useState<TeachingUnit[]>([]);
  const grouped = config.structure === "grouped";
  const { mutate, isPending } = useOperation(getClassrooms, {
    alert: false,
    actions: {
      onSuccess: (payload) => setOptions((grouped ? payload?.groups : payload?.classrooms) ?? []),
    },
  });
  useEffect(() => {
    if (!active || !isResolved) return;
    const timer = setTimeout(() => {
      mutate({
        pagination: { cursor: null, numItems: 20 },
        keyword: search,
        status: "notArchived",
        fetchBy: sessionFetchBy(),
        filters: {},
      });
    }, classSearchDelayMs);
    return () => clearTimeout(timer);
  }, [active, isResolved, search, mutate]);
  return { options, isPending };
}
