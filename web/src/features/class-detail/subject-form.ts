import type { GroupSubject, SubjectData, WeeklySession } from "@kelto/contract";
import type { SessionDraft } from "@/components/class-form";

export interface SubjectForm {
  title: string;
  field: string;
  /** Day texts "YYYY-MM-DD", empty when none. */
  startDate: string;
  endDate: string;
  coefficient: string;
  teacherId: string;
  teacherName: string;
  schedule: SessionDraft[];
}

const pad = (value: number) => String(value).padStart(2, "0");

/** 1 September to 30 June of the school year of `today`: from August on, the year that begins. */
export function schoolYearDays(today: Date): { startDate: string; endDate: string } {
  const first = today.getMonth() >= 7 ? today.getFullYear() : today.getFullYear() - 1;
  return { startDate: `${first}-09-01`, endDate: `${first + 1}-06-30` };
}

/** A stored day (midnight UTC) as the date input shows it. */
function dayTextOf(epoch: number | null | undefined): string {
  if (epoch == null || !Number.isFinite(epoch)) return "";
  const date = new Date(epoch);
  return `${date.getUTCFullYear()}-${pad(date.getUTCMonth() + 1)}-${pad(date.getUTCDate())}`;
}

/** A date input's day as sent: that day at UTC midnight, or null. */
export function epochOfDay(text: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (match === null) return null;
  return Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
}

const draftOf = (session: WeeklySession): SessionDraft => ({
  day: session.day,
  startTime: session.startTime,
  endTime: session.endTime,
  isOnline: session.isOnline === true,
  link: session.link ?? "",
});

/** The dialog's values: those of the subject, a stored date missing taking the school year's. */
export function formOf(subject: GroupSubject | undefined, today: Date): SubjectForm {
  const year = schoolYearDays(today);
  const teacher = subject?.teacher;
  return {
    title: subject?.title ?? "",
    field: subject?.field ?? "",
    startDate: dayTextOf(subject?.startDate) || year.startDate,
    endDate: dayTextOf(subject?.endDate) || year.endDate,
    coefficient: subject?.coefficient == null ? "" : String(subject.coefficient),
    teacherId: teacher?._id ?? "",
    teacherName: teacher ? `${teacher.name} ${teacher.last}`.trim() : "",
    schedule: (subject?.schedule ?? []).map(draftOf),
  };
}

/** A session must end after it starts; times are compared as their HH:MM texts. */
export const sessionInvalid = (session: SessionDraft) => !(session.startTime < session.endTime);

function coefficientOf(text: string): number | undefined {
  const value = Number(text);
  return text.trim() !== "" && Number.isFinite(value) && value > 0 ? value : undefined;
}

/** "Confirm" needs a title, a field, a coefficient, a teacher and no session ending before it starts. */
export function canConfirm(form: SubjectForm): boolean {
  return (
    form.title.trim() !== "" &&
    form.field !== "" &&
    coefficientOf(form.coefficient) !== undefined &&
    form.teacherId !== "" &&
    !form.schedule.some(sessionInvalid)
  );
}

/** The subject as the create and update requests carry it. */
export function subjectDataOf(form: SubjectForm): SubjectData {
  return {
    title: form.title.trim(),
    field: form.field,
    coefficient: coefficientOf(form.coefficient) ?? 0,
    teacher: form.teacherId,
    schedule: form.schedule.map((session) => ({ ...session })),
    startDate: epochOfDay(form.startDate),
    endDate: epochOfDay(form.endDate),
  };
}

const sessionText = (sessions: readonly (WeeklySession | SessionDraft)[]) =>
  JSON.stringify(sessions.map((session) => draftOf({ ...session })));

/** Whether the timetable differs from the stored one, compared as JSON texts of the same fields. */
export function scheduleChanged(form: SubjectForm, stored: GroupSubject): boolean {
  return sessionText(form.schedule) !== sessionText(stored.schedule ?? []);
}
