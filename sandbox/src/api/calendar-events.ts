import type { CalendarEvent } from "@kelto/contract";
import { and, eq, gte, inArray, isNull, lte } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf } from "../database/schedule";
import {
  accounts,
  calendarEvents,
  canteenMenus,
  canteenUnits,
  classrooms,
  enrolments,
  groups,
  marks,
  people,
  receipts,
  scheduleSessions,
} from "../database/schema";

// The calendar is three sources merged: the rows of `calendar_events`, the weekly schedule's
// occurrences that have no row yet, and the canteen's menu items served in the range. An
// occurrence without a row is named by a key; the first change to it writes its row.

type EventRow = typeof calendarEvents.$inferSelect;
type ClassroomRow = typeof classrooms.$inferSelect;
type MenuRow = typeof canteenMenus.$inferSelect;

const weeklyPrefix = "weekly:";
const canteenPrefix = "canteen:";

export const weeklyKey = (sessionId: string, date: number) => `${weeklyPrefix}${sessionId}:${date}`;
export const canteenKey = (menuId: string, date: number) => `${canteenPrefix}${menuId}:${date}`;

/** What an event key names, read back. */
export type EventKey =
  | { kind: "row"; id: string }
  | { kind: "weekly"; sessionId: string; date: number }
  | { kind: "canteen"; menuId: string; date: number };

export function readEventKey(id: string): EventKey {
  for (const [prefix, kind] of [
    [weeklyPrefix, "weekly"],
    [canteenPrefix, "canteen"],
  ] as const) {
    if (!id.startsWith(prefix)) continue;
    const rest = id.slice(prefix.length);
    const split = rest.lastIndexOf(":");
    const date = Number(rest.slice(split + 1));
    if (split <= 0 || !Number.isSafeInteger(date)) break;
    return kind === "weekly"
      ? { kind, sessionId: rest.slice(0, split), date }
      : { kind, menuId: rest.slice(0, split), date };
  }
  return { kind: "row", id };
}

/** The local midnights from the day of `from` up to the day of `to`. */
export function daysBetween(from: number, to: number): number[] {
  const days: number[] = [];
  const cursor = new Date(from);
  cursor.setHours(0, 0, 0, 0);
  // Stepping by calendar days keeps midnight through a change of clock.
  while (cursor.getTime() <= to) {
    days.push(cursor.getTime());
    cursor.setDate(cursor.getDate() + 1);
  }
  return days;
}

/** The same clock time as `instant`, on the day of `midnight`. */
function onDay(midnight: number, instant: number): number {
  const clock = new Date(instant);
  const moment = new Date(midnight);
  moment.setHours(clock.getHours(), clock.getMinutes(), clock.getSeconds(), clock.getMilliseconds());
  return moment.getTime();
}

/** When a menu item is served from `from` to `to`: its one day, or each of its weekdays from its start. */
export function servings(menu: MenuRow, from: number, to: number): { date: number; endTime: number }[] {
  if (!menu.isPeriodic) {
    return menu.startDate >= from && menu.startDate <= to
      ? [{ date: menu.startDate, endTime: menu.endDate }]
      : [];
  }
  const first = new Date(menu.startDate);
  first.setHours(0, 0, 0, 0);
  return daysBetween(Math.max(from, first.getTime()), to)
    .filter((midnight) => new Date(midnight).getDay() === menu.dayOfWeek)
    .map((midnight) => ({ date: onDay(midnight, menu.startDate), endTime: onDay(midnight, menu.endDate) }))
    .filter((serving) => serving.date >= from && serving.date <= to);
}

/** What the records of one school's events refer to, read once per list. */
/** The value of `key` in `cache`, loaded on first use: a list reads each row it refers to once. */
function remembered<Value>(cache: Map<string, Value>, key: string, load: () => Value): Value {
  if (!cache.has(key)) cache.set(key, load());
  return cache.get(key) as Value;
}

class References {
  private readonly classroomCache = new Map<string, ClassroomRow | undefined>();
  private readonly peopleCache = new Map<string, typeof people.$inferSelect | undefined>();
  private readonly groupCache = new Map<string, ReturnType<References["groupOf"]>>();
  private readonly menuCache = new Map<string, MenuRow | undefined>();
  private readonly owner: { _id: string; name: string; last: string };

  constructor(
    private readonly db: Queries,
    private readonly schoolId: string,
  ) {
    const school = db
      .select({ id: accounts.id, name: accounts.name, last: accounts.last })
      .from(accounts)
      .where(and(eq(accounts.schoolId, schoolId), eq(accounts.userType, "school")))
      .get();
    this.owner = { _id: school?.id ?? schoolId, name: school?.name ?? "", last: school?.last ?? "" };
  }

  classroomRow(id: string | null): ClassroomRow | undefined {
    if (id === null) return undefined;
    return remembered(this.classroomCache, id, () =>
      this.db
        .select()
        .from(classrooms)
        .where(and(eq(classrooms.schoolId, this.schoolId), eq(classrooms.id, id)))
        .get(),
    );
  }

  person(id: string | null) {
    if (id === null) return undefined;
    const person = remembered(this.peopleCache, id, () =>
      this.db.select().from(people).where(eq(people.id, id)).get(),
    );
    return person === undefined
      ? undefined
      : { _id: person.id, name: person.name, last: person.last, profilePicture: person.profilePicture };
  }

  classroom(id: string | null, session?: { isOnline: boolean; link: string }) {
    const row = this.classroomRow(id);
    if (row === undefined) return null;
    const teacher = this.person(row.teacherId);
    return {
      _id: row.id,
      title: row.title,
      level: row.level,
      field: row.field,
      location:
        row.fullLocation === null && row.commune === null && row.wilaya === null
          ? null
          : { fullLocation: row.fullLocation, commune: row.commune, wilaya: row.wilaya },
      isOnline: session?.isOnline ?? false,
      link: session === undefined || session.link === "" ? null : session.link,
      owner: this.owner,
      ...(teacher === undefined ? {} : { teacher }),
    };
  }

  group(id: string | null) {
    if (id === null) return null;
    return remembered(this.groupCache, id, () => this.groupOf(id));
  }

  private groupOf(id: string) {
    const row = this.db
      .select()
      .from(groups)
      .where(and(eq(groups.schoolId, this.schoolId), eq(groups.id, id)))
      .get();
    return row === undefined ? null : { _id: row.id, title: row.title, owner: this.owner, isOnline: false };
  }

  markOf(eventId: string) {
    const row = this.db.select().from(marks).where(eq(marks.eventId, eventId)).get();
    return row === undefined
      ? null
      : {
          _id: row.id,
          title: row.title,
          type: row.type,
          coefficient: row.coefficient,
          maxValue: row.maxValue,
          classroom: row.classroomId,
        };
  }

  receipt(id: string | null) {
    if (id === null) return null;
    const row = this.db
      .select({ id: receipts.id, value: receipts.value })
      .from(receipts)
      .where(eq(receipts.id, id))
      .get();
    return row === undefined ? null : { _id: row.id, value: row.value };
  }

  menuNamed(name: string | null): MenuRow | undefined {
    if (name === null) return undefined;
    return remembered(this.menuCache, name, () =>
      this.db
        .select()
        .from(canteenMenus)
        .where(and(eq(canteenMenus.schoolId, this.schoolId), eq(canteenMenus.name, name)))
        .get(),
    );
  }
}

function meal(menu: MenuRow) {
  return {
    name: menu.name,
    type: menu.type,
    ingredients: menu.ingredients,
    isPaid: menu.isPaid,
    price: menu.isPaid ? menu.price : null,
  };
}

function recordOfRow(refs: References, row: EventRow): CalendarEvent {
  const menu = row.type === "canteen" ? refs.menuNamed(row.title) : undefined;
  return {
    _id: row.id,
    type: row.type,
    subType: row.subType,
    date: row.date,
    endTime: row.endTime,
    status: row.status,
    isDayBased: row.isDayBased,
    title: row.title,
    description: row.description,
    isOnline: row.isOnline,
    link: row.link,
    classroom: refs.classroom(row.classroomId, { isOnline: row.isOnline, link: row.link ?? "" }),
    group: refs.group(row.groupId),
    mark: row.type === "mark" ? refs.markOf(row.id) : null,
    receipt: refs.receipt(row.receiptId),
    cantine: menu === undefined ? null : meal(menu),
  };
}

/** A calendar row's record, as the list shows it. */
export function eventRecord(db: Queries, schoolId: string, row: EventRow): CalendarEvent {
  return recordOfRow(new References(db, schoolId), row);
}

/** The school's events from `from` to `to`, sorted by start. */
export function listEvents(db: Queries, schoolId: string, from: number, to: number): CalendarEvent[] {
  const refs = new References(db, schoolId);
  const rows = db
    .select()
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        gte(calendarEvents.date, from),
        lte(calendarEvents.date, to),
      ),
    )
    .all();
  const written = new Set(
    rows.map((row) =>
      row.type === "canteen"
        ? `canteen:${row.title}@${row.date}`
        : `${row.type}:${row.classroomId}@${row.date}`,
    ),
  );
  const events = rows.map((row) => recordOfRow(refs, row));

  const weekly = db
    .select({ session: scheduleSessions })
    .from(scheduleSessions)
    .innerJoin(classrooms, eq(classrooms.id, scheduleSessions.classroomId))
    .where(and(eq(scheduleSessions.schoolId, schoolId), isNull(classrooms.archivedAt)))
    .all()
    .map((entry) => entry.session);
  for (const midnight of daysBetween(from, to)) {
    const day = scheduleDayOf(midnight);
    for (const session of weekly) {
      if (session.day !== day) continue;
      const occurrence = occurrenceOn(session, midnight);
      if (occurrence.date < from || occurrence.date > to) continue;
      // A row at the same start is this occurrence as the school last left it.
      if (written.has(`session:${session.classroomId}@${occurrence.date}`)) continue;
      const classroom = refs.classroomRow(session.classroomId);
      events.push({
        _id: weeklyKey(session.id, occurrence.date),
        type: "session",
        subType: "weekly",
        ...occurrence,
        status: null,
        isDayBased: false,
        title: null,
        description: null,
        isOnline: session.isOnline,
        link: session.link === "" ? null : session.link,
        classroom: refs.classroom(session.classroomId, session),
        group: refs.group(classroom?.groupId ?? null),
      });
    }
  }

  const menus = db.select().from(canteenMenus).where(eq(canteenMenus.schoolId, schoolId)).all();
  for (const menu of menus) {
    for (const serving of servings(menu, from, to)) {
      if (written.has(`canteen:${menu.name}@${serving.date}`)) continue;
      events.push({
        _id: canteenKey(menu.id, serving.date),
        type: "canteen",
        subType: menu.type,
        ...serving,
        status: null,
        isDayBased: false,
        title: menu.name,
        description: menu.ingredients.join(", "),
        isOnline: false,
        link: null,
        cantine: meal(menu),
      });
    }
  }
  return events.sort((first, second) => first.date - second.date || first._id.localeCompare(second._id));
}

/** The calendar row an event key names, or undefined when it names nothing of this school. */
export function findEventRow(db: Queries, schoolId: string, id: string): EventRow | undefined {
  const key = readEventKey(id);
  if (key.kind === "row") {
    return db
      .select()
      .from(calendarEvents)
      .where(and(eq(calendarEvents.schoolId, schoolId), eq(calendarEvents.id, key.id)))
      .get();
  }
  return undefined;
}

/** The occurrence an unwritten key names, as the row it would become; undefined when it names nothing. */
function unwrittenRow(db: Queries, schoolId: string, key: EventKey, now: number): EventRow | undefined {
  const base = {
    id: newId(),
    schoolId,
    status: null,
    isDayBased: false,
    receiptId: null,
    createdAt: now,
  };
  if (key.kind === "weekly") {
    const session = db
      .select()
      .from(scheduleSessions)
      .where(and(eq(scheduleSessions.schoolId, schoolId), eq(scheduleSessions.id, key.sessionId)))
      .get();
    if (session === undefined) return undefined;
    const occurrence = occurrenceOn(session, key.date);
    if (occurrence.date !== key.date) return undefined;
    const classroom = db.select().from(classrooms).where(eq(classrooms.id, session.classroomId)).get();
    return {
      ...base,
      type: "session",
      subType: "weekly",
      title: null,
      description: null,
      ...occurrence,
      isOnline: session.isOnline,
      link: session.link === "" ? null : session.link,
      classroomId: session.classroomId,
      groupId: classroom?.groupId ?? null,
    };
  }
  if (key.kind === "canteen") {
    const menu = db
      .select()
      .from(canteenMenus)
      .where(and(eq(canteenMenus.schoolId, schoolId), eq(canteenMenus.id, key.menuId)))
      .get();
    if (menu === undefined) return undefined;
    const serving = servings(menu, key.date, key.date).find((entry) => entry.date === key.date);
    if (serving === undefined) return undefined;
    return {
      ...base,
      type: "canteen",
      subType: menu.type,
      title: menu.name,
      description: null,
      ...serving,
      isOnline: false,
      link: null,
      classroomId: null,
      groupId: null,
    };
  }
  return undefined;
}

/** The row already written for an occurrence (by a scan, another screen or an earlier change). */
function writtenOccurrence(db: Queries, schoolId: string, row: EventRow): EventRow | undefined {
  return db
    .select()
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.type, row.type),
        eq(calendarEvents.date, row.date),
        row.type === "canteen"
          ? eq(calendarEvents.title, row.title ?? "")
          : eq(calendarEvents.classroomId, row.classroomId ?? ""),
      ),
    )
    .get();
}

/**
 * The row an event key names, or the row it would become, without writing anything. A key whose
 * occurrence has been written since names that row, so what was saved under the key reads back.
 */
export function readEvent(db: Queries, schoolId: string, id: string, now: number): EventRow | undefined {
  const key = readEventKey(id);
  if (key.kind === "row") return findEventRow(db, schoolId, id);
  const row = unwrittenRow(db, schoolId, key, now);
  return row === undefined ? undefined : (writtenOccurrence(db, schoolId, row) ?? row);
}

/** The row an event key names, written first when it is an occurrence without one. */
export function writtenEvent(db: Queries, schoolId: string, id: string, now: number): EventRow | undefined {
  const key = readEventKey(id);
  if (key.kind === "row") return findEventRow(db, schoolId, id);
  const row = unwrittenRow(db, schoolId, key, now);
  if (row === undefined) return undefined;
  const existing = writtenOccurrence(db, schoolId, row);
  if (existing !== undefined) return existing;
  db.insert(calendarEvents).values(row).run();
  return row;
}

/** Who is expected at an event: the students of its class, its group, or the units served a meal. */
export function studentsOf(db: Queries, schoolId: string, row: EventRow): string[] {
  let classroomIds: string[] = [];
  let groupIds: string[] = [];
  if (row.type === "canteen") {
    const menu = new References(db, schoolId).menuNamed(row.title);
    const units =
      menu === undefined ? [] : db.select().from(canteenUnits).where(eq(canteenUnits.menuId, menu.id)).all();
    classroomIds = units.flatMap((unit) => (unit.classroomId === null ? [] : [unit.classroomId]));
    groupIds = units.flatMap((unit) => (unit.groupId === null ? [] : [unit.groupId]));
  } else if (row.classroomId !== null) {
    const classroom = db.select().from(classrooms).where(eq(classrooms.id, row.classroomId)).get();
    // A subject of a group is taken by the group's students.
    if (classroom?.groupId) groupIds = [classroom.groupId];
    else classroomIds = [row.classroomId];
  } else if (row.groupId !== null) {
    groupIds = [row.groupId];
  }
  const enrolled = [
    ...(classroomIds.length === 0
      ? []
      : db
          .select({ studentId: enrolments.studentId })
          .from(enrolments)
          .where(and(eq(enrolments.schoolId, schoolId), inArray(enrolments.classroomId, classroomIds)))
          .all()),
    ...(groupIds.length === 0
      ? []
      : db
          .select({ studentId: enrolments.studentId })
          .from(enrolments)
          .where(and(eq(enrolments.schoolId, schoolId), inArray(enrolments.groupId, groupIds)))
          .all()),
  ];
  return [...new Set(enrolled.map((entry) => entry.studentId))];
}
