"use client";

import type { ClassTabProps } from "@/lib/class-unit";
import { ClassroomMarks } from "./classroom-marks";
import { GroupMarks } from "./group-marks";

/** The class page's "Marks" tab: one sheet for a group, the sheet and the marks for a classroom. */
export function ClassMarksTab({ unitId, kind, unit }: ClassTabProps) {
  if (kind === "group") return <GroupMarks key={unitId} group={{ ...unit, _id: unitId }} />;
  return <ClassroomMarks key={unitId} classroom={{ ...unit, _id: unitId }} />;
}
