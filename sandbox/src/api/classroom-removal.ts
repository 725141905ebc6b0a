import type { Call, Reply } from "./context";
import {
  deletePerson,
  deletionVerdict,
  fullName,
  removeStudent,
  removeTeacher,
  studentRemovalVerdict,
  teacherRemovalVerdict,
  type Verdict,
} from "./removal-rules";
import { schoolTexts } from "./school-texts";

// Each removal has a check and an action with the same body; the action checks again in the same
// transaction, so what the check allowed a moment ago cannot slip through once it no longer holds.

function eligibility(verdict: Verdict) {
  return {
    status: "success",
    payload: verdict.allowed ? { allowed: true } : { allowed: false, message: verdict.message },
  };
}

export function canDeleteSchoolUser({
  body,
  context,
}: Call<"/classroom/can-delete-school-user">): Reply<"/classroom/can-delete-school-user"> {
  return eligibility(deletionVerdict(context.db, context.schoolId, body, context.locale));
}

export function deleteSchoolUser({
  body,
  context,
}: Call<"/classroom/delete-school-user">): Reply<"/classroom/delete-school-user"> {
  return context.db.transaction((transaction) => {
    const verdict = deletionVerdict(transaction, context.schoolId, body, context.locale);
    if (!verdict.allowed) return { status: "error", message: verdict.message };
    deletePerson(transaction, verdict.person);
    return {
      status: "success",
      message: schoolTexts.deleted(context.locale, fullName(verdict.person)),
      payload: { removedId: verdict.person.id },
    };
  });
}

export function canFireStudent({
  body,
  context,
}: Call<"/classroom/can-fire-student">): Reply<"/classroom/can-fire-student"> {
  return eligibility(studentRemovalVerdict(context.db, context.schoolId, body, context.locale));
}

export function fireStudent({
  body,
  context,
}: Call<"/classroom/fire-student">): Reply<"/classroom/fire-student"> {
  return context.db.transaction((transaction) => {
    const verdict = studentRemovalVerdict(transaction, context.schoolId, body, context.locale);
    if (!verdict.allowed) return { status: "error", message: verdict.message };
    removeStudent(transaction, context.schoolId, verdict.person, context.now());
    return {
      status: "success",
      message: schoolTexts.removedFromSchool(context.locale, fullName(verdict.person)),
      payload: { removedId: verdict.person.id },
    };
  });
}

export function canFireTeacher({
  body,
  context,
}: Call<"/classroom/can-fire-teacher">): Reply<"/classroom/can-fire-teacher"> {
  return eligibility(teacherRemovalVerdict(context.db, context.schoolId, body.teacherId, context.locale));
}

export function fireTeacher({
  body,
  context,
}: Call<"/classroom/fire-teacher">): Reply<"/classroom/fire-teacher"> {
  return context.db.transaction((transaction) => {
    const verdict = teacherRemovalVerdict(transaction, context.schoolId, body.teacherId, context.locale);
    if (!verdict.allowed) return { status: "error", message: verdict.message };
    removeTeacher(transaction, verdict.person, context.now());
    return {
      status: "success",
      message: schoolTexts.removedFromSchool(context.locale, fullName(verdict.person)),
      payload: { removedId: verdict.person.id },
    };
  });
}
