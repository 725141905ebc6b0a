import type { Call, Reply } from "./context";
import { refusal, said } from "./context";

// The school's people have no tables yet, so nobody named in a removal belongs to the school:
// every check refuses with the reason and every removal is turned down.

export function canDeleteSchoolUser({
  context,
}: Call<"/classroom/can-delete-school-user">): Reply<"/classroom/can-delete-school-user"> {
  return { status: "success", payload: { allowed: false, message: said(context, "removalTargetMissing") } };
}

export function deleteSchoolUser({
  context,
}: Call<"/classroom/delete-school-user">): Reply<"/classroom/delete-school-user"> {
  return refusal(context, "removalTargetMissing");
}

export function canFireStudent({
  context,
}: Call<"/classroom/can-fire-student">): Reply<"/classroom/can-fire-student"> {
  return { status: "success", payload: { allowed: false, message: said(context, "removalTargetMissing") } };
}

export function fireStudent({ context }: Call<"/classroom/fire-student">): Reply<"/classroom/fire-student"> {
  return refusal(context, "removalTargetMissing");
}

export function canFireTeacher({
  context,
}: Call<"/classroom/can-fire-teacher">): Reply<"/classroom/can-fire-teacher"> {
  return { status: "success", payload: { allowed: false, message: said(context, "removalTargetMissing") } };
}

export function fireTeacher({ context }: Call<"/classroom/fire-teacher">): Reply<"/classroom/fire-teacher"> {
  return refusal(context, "removalTargetMissing");
}
