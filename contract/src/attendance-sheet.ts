import { z } from "zod";
import { attendanceRecord } from "./calendar";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** One session of the month, as a column of the sheet; `date` is its start, epoch milliseconds. */
export const sheetSession = z.looseObject({ _id: z.string(), date: z.number() });
export type SheetSession = z.infer<typeof sheetSession>;

/** One student of the unit with a record per session attended or excused, keyed by the session's id. */
export const sheetRow = z.looseObject({
  student: z.looseObject({ _id: z.string(), name: z.string().nullish(), last: z.string().nullish() }),
  attendances: z.record(z.string(), attendanceRecord).nullish(),
});
export type SheetRow = z.infer<typeof sheetRow>;

const unitId = z.string().min(1);

/**
 * A unit's sessions from `startDate` to `endDate` (local epoch milliseconds, both included) and a
 * page of its students with their records of those sessions.
 */
export const getAttendanceSheet = operation({
  group: "attendance",
  name: "get-attendance-sheet",
  access: "school",
  body: z
    .object({
      groupId: unitId.optional(),
      classroomId: unitId.optional(),
      startDate: z.number(),
      endDate: z.number(),
      pagination: z.object({ numItems: z.number().int().min(1).max(200), cursor: z.string().nullable() }),
    })
    .refine((body) => (body.groupId === undefined) !== (body.classroomId === undefined), {
      message: "name either a group or a classroom",
    }),
  reply: envelope(
    z.object({
      events: z.array(sheetSession),
      students: z.array(sheetRow),
      cursor: z.string().nullable().optional(),
      isDone: z.boolean().optional(),
    }),
  ),
});

export const attendanceSheet = [getAttendanceSheet] as const;
