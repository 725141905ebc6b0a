import { fingerName, templateVersion } from "@kelto/contract";
import { and, asc, eq } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { parseTemplate } from "../attendance/template";
import { attendanceText } from "../attendance/texts";
import { fingerprints, people } from "../database/schema";
import type { Call, Reply, SchoolContext } from "./context";

function personOfSchool(context: SchoolContext, personId: string) {
  return context.db
    .select({ id: people.id })
    .from(people)
    .where(and(eq(people.id, personId), eq(people.schoolId, context.schoolId)))
    .get();
}

export function listFingerprints({ body, context }: Call<"/fingerprint/list">): Reply<"/fingerprint/list"> {
  if (personOfSchool(context, body.userId) === undefined)
    return { status: "error", message: attendanceText(context.locale, "personMissing") };
  const rows = context.db
    .select({ _id: fingerprints.id, finger: fingerprints.finger, createdAt: fingerprints.createdAt })
    .from(fingerprints)
    .where(and(eq(fingerprints.schoolId, context.schoolId), eq(fingerprints.personId, body.userId)))
    .orderBy(asc(fingerprints.createdAt))
    .all();
  // The table keeps the name as text; only the ten fingers are ever written to it.
  const saved = rows.flatMap((row) => {
    const finger = fingerName.safeParse(row.finger);
    return finger.success ? [{ ...row, finger: finger.data }] : [];
  });
  return { status: "success", payload: { fingerprints: saved } };
}

/** Saves a finger's template; a finger saved before is replaced, so each finger is kept once. */
export function saveFingerprint({ body, context }: Call<"/fingerprint/save">): Reply<"/fingerprint/save"> {
  if (body.version !== templateVersion)
    return { status: "error", message: attendanceText(context.locale, "templateVersionUnknown") };
  if (parseTemplate(body.template) === undefined)
    return { status: "error", message: attendanceText(context.locale, "templateUnreadable") };
  if (personOfSchool(context, body.userId) === undefined)
    return { status: "error", message: attendanceText(context.locale, "personMissing") };
  const now = context.now();
  const replaced = context.db.transaction((db) => {
    const same = and(
      eq(fingerprints.schoolId, context.schoolId),
      eq(fingerprints.personId, body.userId),
      eq(fingerprints.finger, body.finger),
    );
    const existing = db.select({ id: fingerprints.id }).from(fingerprints).where(same).all();
    db.delete(fingerprints).where(same).run();
    db.insert(fingerprints)
      .values({
        id: newId(),
        schoolId: context.schoolId,
        personId: body.userId,
        finger: body.finger,
        template: body.template.trim(),
        createdAt: now,
      })
      .run();
    return existing.length > 0;
  });
  return {
    status: "success",
    message: attendanceText(context.locale, "fingerprintSaved"),
    payload: { replaced },
  };
}

export function deleteFingerprint({
  body,
  context,
}: Call<"/fingerprint/delete">): Reply<"/fingerprint/delete"> {
  const removed = context.db
    .delete(fingerprints)
    .where(and(eq(fingerprints.id, body.fingerprintId), eq(fingerprints.schoolId, context.schoolId)))
    .run();
  if (removed.changes === 0)
    return { status: "error", message: attendanceText(context.locale, "fingerprintMissing") };
  return { status: "success", message: attendanceText(context.locale, "fingerprintRemoved") };
}
