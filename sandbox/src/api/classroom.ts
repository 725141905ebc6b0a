import type { SchoolSettings, SettingValue } from "@kelto/contract";
import { eq } from "drizzle-orm";
import type { Database } from "../database/open";
import { settings } from "../database/schema";
import { type Call, type Reply, refusal, said } from "./context";

/** What a school that never changed a setting has. */
const defaults: Record<string, SettingValue> = {
  allowTeacherToContactStudent: false,
  allowTeacherToUpdateAttendance: true,
  allowTeacherToPost: true,
  allowTeacherToAddEvents: false,
  viewContentForNotEnrolled: false,
  payForOnlyPresence: false,
  refDate: "1",
};

/** A school has one settings record; its id is the school's. */
function settingsOf(db: Database, schoolId: string): SchoolSettings {
  const rows = db.select().from(settings).where(eq(settings.schoolId, schoolId)).all();
  return { ...defaults, ...Object.fromEntries(rows.map((row) => [row.name, row.value])), _id: schoolId };
}

export function getSettings({ context }: Call<"/classroom/get-settings">): Reply<"/classroom/get-settings"> {
  return { status: "success", payload: { settings: settingsOf(context.db, context.schoolId) } };
}

const referenceDay = /^(?:[1-9]|1\d|2[0-8])$/;

export function updateSettings({
  body,
  context,
}: Call<"/classroom/update-settings">): Reply<"/classroom/update-settings"> {
  const { _id, ...values } = body.settingsData;
  if (_id !== context.schoolId) return refusal(context, "settingsNotFound");
  if (values.refDate !== undefined && !referenceDay.test(values.refDate.trim())) {
    return refusal(context, "referenceDayInvalid");
  }
  const now = context.now();
  context.db.transaction((transaction) => {
    for (const [name, value] of Object.entries(values)) {
      if (value === undefined) continue;
      const stored = name === "refDate" && typeof value === "string" ? value.trim() : value;
      transaction
        .insert(settings)
        .values({ schoolId: context.schoolId, name, value: stored as SettingValue, updatedAt: now })
        .onConflictDoUpdate({
          target: [settings.schoolId, settings.name],
          set: { value: stored as SettingValue, updatedAt: now },
        })
        .run();
    }
  });
  return {
    status: "success",
    message: said(context, "settingsUpdated"),
    payload: { settings: settingsOf(context.db, context.schoolId) },
  };
}
