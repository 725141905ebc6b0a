import type { ClassTabProps } from "@/lib/class-unit";

export function ClassPostsTab(_props: ClassTabProps) {
  return null;
}

export function ClassHomeworksTab(_props: ClassTabProps) {
  return null;
}
