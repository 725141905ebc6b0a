import type { ClassTabProps } from "@/lib/class-unit";

export function ClassAttendanceTab(_props: ClassTabProps) {
  return null;
}
