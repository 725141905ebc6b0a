import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

// Calendar records arrive from several kinds of source (schedule, marks, receipts, menus), so
// nearly every field may be missing or null; the interface shows fallbacks for what is absent.

const text = z.string().nullish();
const flag = z.boolean().nullish();
const instant = z.number().nullish();

/** Someone an event names: a teacher, an owner, a creator. */
export const eventPerson = z.looseObject({
  _id: z.string().optional(),
  name: text,
  last: text,
  profilePicture: text,
});
export type EventPerson = z.infer<typeof eventPerson>;

export const eventLocation = z.union([
  z.string(),
  z.object({ fullLocation: text, commune: text, wilaya: text }),
]);

export const eventClassroom = z.looseObject({
  _id: z.string().optional(),
  title: text,
  level: text,
  field: text,
  location: eventLocation.nullish(),
  isOnline: flag,
  link: text,
  owner: eventPerson.nullish(),
  teacher: eventPerson.nullish(),
});

export const eventMark = z.looseObject({
  _id: z.string().optional(),
  title: text,
  type: text,
  coefficient: z.number().nullish(),
  maxValue: z.number().nullish(),
  classroom: z.union([z.string(), eventClassroom]).nullish(),
});

export const eventMeal = z.looseObject({
  name: text,
  type: text,
  ingredients: z.array(z.string()).nullish(),
  isPaid: flag,
  price: z.number().nullish(),
});

/** One event of the calendar; dates are epoch milliseconds of local time. */
export const calendarEvent = z.looseObject({
  _id: z.string(),
  type: z.string(),
  subType: text,
  date: z.number(),
  endTime: instant,
  /** "canceled" (also written "cancelled") or "updated". */
  status: text,
  isDayBased: flag,
  title: text,
  description: text,
  subject: text,
  isOnline: flag,
  link: text,
  classroom: eventClassroom.nullish(),
  mark: eventMark.nullish(),
  receipt: z.looseObject({ _id: z.string().optional(), value: z.number().nullish() }).nullish(),
  group: z
    .looseObject({ _id: z.string().optional(), title: text, owner: eventPerson.nullish(), isOnline: flag })
    .nullish(),
  post: z
    .looseObject({ _id: z.string().optional(), deadline: instant, owner: eventPerson.nullish() })
    .nullish(),
  cantine: eventMeal.nullish(),
  /** Kept as it is when the event is moved. */
  classroomStudent: z.union([z.string(), z.looseObject({ _id: z.string() })]).nullish(),
});
export type CalendarEvent = z.infer<typeof calendarEvent>;

/** The events from `date` to `endDate` (both included), sorted by start. */
export const getEvents = operation({
  group: "attendance",
  name: "get-events",
  access: "school",
  body: z.object({ date: z.number(), withRange: z.boolean().optional(), endDate: z.number().optional() }),
  reply: envelope(z.object({ events: z.array(calendarEvent) })),
});

const reference = z.string().min(1).nullable();

/** What a saved event holds; a move sends the references it carries so nothing is lost. */
export const eventData = z.object({
  type: z.string().min(1).optional(),
  subType: z.string().nullish(),
  description: z.string().max(400).nullish(),
  date: z.number().optional(),
  endTime: z.number().nullish(),
  classroom: reference.optional(),
  mark: reference.optional(),
  receipt: reference.optional(),
  group: reference.optional(),
  post: reference.optional(),
  classroomStudent: reference.optional(),
  isOnline: z.boolean().optional(),
  link: z.string().nullish(),
  status: z.enum(["canceled", "cancelled", "updated"]).nullish(),
});
export type EventData = z.infer<typeof eventData>;

export const createEvent = operation({
  group: "attendance",
  name: "create-event",
  access: "school",
  body: z.object({
    eventData: eventData.extend({ type: z.string().min(1), date: z.number(), endTime: z.number() }),
  }),
  reply: envelope(z.object({ event: calendarEvent })),
});

export const updateEvent = operation({
  group: "attendance",
  name: "update-event",
  access: "school",
  body: z.object({ eventId: z.string().min(1), eventData }),
  reply: envelope(z.object({ event: calendarEvent })),
});

/** The figures of one event; each part is there only when it applies. */
export const eventInfo = z.object({
  attendance: z
    .object({
      total: z.number(),
      present: z.number(),
      absent: z.number(),
      unmarked: z.number(),
      presentRate: z.number(),
    })
    .optional(),
  payment: z
    .object({ paid: z.number(), debt: z.number(), unpaid: z.number(), paidRate: z.number() })
    .optional(),
  markStats: z
    .object({
      average: z.number().nullable(),
      min: z.number().nullable(),
      max: z.number().nullable(),
      gradedCount: z.number(),
      totalStudents: z.number(),
    })
    .optional(),
  mark: eventMark.optional(),
  revenue: z.number().optional(),
});
export type EventInfo = z.infer<typeof eventInfo>;

export const getEventInfo = operation({
  group: "attendance",
  name: "get-event-info",
  access: "school",
  body: z.object({ eventId: z.string().min(1) }),
  reply: envelope(eventInfo),
});

/** A justification document: an attachment record, or its bare address. */
export const attendanceAttachment = z.union([
  z.string(),
  z.looseObject({
    _id: z.string().optional(),
    url: z.string(),
    title: text,
    name: text,
    type: text,
    size: z.number().nullish(),
  }),
]);
export type AttendanceAttachment = z.infer<typeof attendanceAttachment>;

export const absenceDecisionWords = ["accepted", "refused", "no-decision"] as const;

/** One student's presence at one event; `_id` is null while the student has no record yet. */
export const attendanceRecord = z.looseObject({
  _id: z.string().nullish(),
  id: z.string().nullish(),
  student: z
    .looseObject({
      _id: z.string().optional(),
      id: z.string().optional(),
      name: text,
      last: text,
      profilePicture: text,
    })
    .nullish(),
  studentId: text,
  isPresent: z.boolean().nullish(),
  presentTime: instant,
  absenceReason: text,
  note: text,
  absenceDecision: text,
  attachments: z.array(attendanceAttachment).nullish(),
  attachements: z.array(attendanceAttachment).nullish(),
  relation: z.looseObject({ paymentStatus: text }).nullish(),
  payment: z.looseObject({ status: text }).nullish(),
});
export type AttendanceRecord = z.infer<typeof attendanceRecord>;

export const getAttendanceEvent = operation({
  group: "attendance",
  name: "get-attendance-event",
  access: "school",
  body: z.object({
    eventId: z.string().min(1),
    classroomId: z.string().min(1).optional(),
    pagination: z.object({ numItems: z.number().int().min(1).max(200), cursor: z.string().nullable() }),
    keyword: z.string().optional(),
  }),
  reply: envelope(
    z.object({
      attendances: z.array(attendanceRecord),
      isDone: z.boolean().optional(),
      cursor: z.string().nullable().optional(),
    }),
  ),
});

export const getAttendanceStudent = operation({
  group: "attendance",
  name: "get-attendance-student",
  access: "school",
  body: z.object({ eventId: z.string().min(1), studentId: z.string().min(1) }),
  reply: envelope(
    z.object({ attendance: z.union([attendanceRecord, z.array(attendanceRecord)]).nullable() }),
  ),
});

/** What a justification saves. Some screens name the documents `attachements`; both are read. */
export const attendanceData = z.object({
  absenceReason: z.string().max(2000),
  attachments: z.array(attendanceAttachment).optional(),
  attachements: z.array(attendanceAttachment).optional(),
  isPresent: z.boolean().nullish(),
  absenceDecision: z.enum(absenceDecisionWords).nullish(),
  note: z.string().max(2000).nullish(),
});
export type AttendanceData = z.infer<typeof attendanceData>;

export const updateAttendanceStudent = operation({
  group: "attendance",
  name: "update-attendance-student",
  access: "school",
  body: z.object({
    attendanceId: z.string().min(1).nullable(),
    attendanceData,
    eventId: z.string().min(1),
    studentId: z.string().min(1),
  }),
  reply: envelope(z.object({ attendance: attendanceRecord })),
});

/** Classes (or subjects of groups) whose title holds the keyword, for choosing an event's class. */
export const getSchoolSubjects = operation({
  group: "classroom",
  name: "get-school-subjects",
  access: "school",
  body: z.object({ keyword: z.string().max(100) }),
  reply: envelope(
    z.object({
      subjects: z.array(
        z.looseObject({ _id: z.string(), title: z.string().nullish(), name: z.string().nullish() }),
      ),
    }),
  ),
});

export const calendar = [
  getEvents,
  createEvent,
  updateEvent,
  getEventInfo,
  getAttendanceEvent,
  getAttendanceStudent,
  updateAttendanceStudent,
  getSchoolSubjects,
] as const;
