import type { ClassTabProps } from "@/lib/class-unit";

export function ClassMarksTab(_props: ClassTabProps) {
  return null;
}
