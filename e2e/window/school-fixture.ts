// The demo school's rows in the window sandbox's database: students to scan, a session open for
// them now, and the presence the platform recorded. The sandbox writes the file; a journey opens it
// beside it, as another connection.
import { randomUUID } from "node:crypto";
import Database from "better-sqlite3";
import { demoSchool } from "./pages";

export interface ScannableStudent {
  readonly id: string;
  readonly name: string;
  /** The bare key; the card's QR code holds it after `cardPrefix`. */
  readonly cardKey: string;
  /** The class whose session a scan of the student falls in. */
  readonly classroomId: string;
}

/** What an access card's QR code holds before the key. */
export const cardPrefix = "vudivodu://QRScanner?cardKey=";

export interface SchoolFixture {
  /**
   * `count` students of the demo school, each enrolled in one class or group only and not yet marked today,
   * with a session of that class (or of a class of that group) open from now on for a few hours, so that a scan marks them.
   */
  scannableStudents(count: number): ScannableStudent[];
  /** A student as above whose class has no session today: a scan finds none until `openSession`. */
  studentWithoutSession(): ScannableStudent;
  /** Opens a session of the student's class from now on, for a few hours. */
  openSession(student: ScannableStudent): void;
  /** How many times the student is marked present at events of today. */
  presentToday(studentId: string): number;
  close(): void;
}

/** Today in the schedule's numbering of days: Saturday is "0". */
const weeklyDay = () => String((new Date().getDay() + 1) % 7);

const startOfToday = () => {
  const midnight = new Date();
  midnight.setHours(0, 0, 0, 0);
  return midnight.getTime();
};

export function openSchoolFixture(databasePath: string, email = demoSchool.email): SchoolFixture {
  const db = new Database(databasePath, { fileMustExist: true, timeout: 10_000 });
  const school = db
    .prepare<[string], { schoolId: string }>(
      "SELECT school_id AS schoolId FROM accounts WHERE email = ? AND user_type = 'school'",
    )
    .get(email);
  if (!school) throw new Error(`the sandbox has no school signing in as ${email}`);
  const { schoolId } = school;
  // Each student is handed out once, so that one journey's scans do not meet another's.
  const taken = new Set<string>();

  const candidates = (count: number, withoutSessionToday = false): ScannableStudent[] => {
    const midnight = startOfToday();
    // A unit's sessions today: the weekly ones of its classes and any dated in the calendar.
    const noSessionToday = withoutSessionToday
      ? `AND NOT EXISTS (
           SELECT 1 FROM classrooms k JOIN schedule_sessions s ON s.classroom_id = k.id
           WHERE (k.id = unitClass OR k.group_id = unitGroup) AND s.day = '${weeklyDay()}')
         AND NOT EXISTS (
           SELECT 1 FROM classrooms k JOIN calendar_events c ON c.classroom_id = k.id
           WHERE (k.id = unitClass OR k.group_id = unitGroup) AND c.date >= ${midnight})`
      : "";
    const rows = db
      .prepare<[string, number, number], ScannableStudent & { last: string }>(
        `SELECT id, name, last, cardKey, COALESCE(unitClass, (
             SELECT MIN(k.id) FROM classrooms k WHERE k.group_id = unitGroup AND k.archived_at IS NULL
           )) AS classroomId
         FROM (
           SELECT p.id, p.name, p.last, p.card_key AS cardKey, p.created_at AS createdAt,
             MIN(e.classroom_id) AS unitClass, MIN(e.group_id) AS unitGroup
           FROM people p JOIN enrolments e ON e.student_id = p.id
           WHERE p.school_id = ? AND p.kind = 'student' AND p.left_at IS NULL
             AND NOT EXISTS (
               SELECT 1 FROM attendances a JOIN calendar_events c ON c.id = a.event_id
               WHERE a.student_id = p.id AND c.date >= ?)
           GROUP BY p.id
           HAVING COUNT(*) = 1)
         WHERE classroomId IS NOT NULL ${noSessionToday}
         ORDER BY createdAt, id
         LIMIT ?`,
      )
      .all(schoolId, midnight, count + taken.size);
    return rows
      .filter((row) => !taken.has(row.id))
      .slice(0, count)
      .map((row) => {
        taken.add(row.id);
        return {
          id: row.id,
          name: `${row.name} ${row.last}`,
          cardKey: row.cardKey,
          classroomId: row.classroomId,
        };
      });
  };

  const session = db.prepare(
    `INSERT OR IGNORE INTO calendar_events
       (id, school_id, type, date, end_time, is_day_based, is_online, classroom_id, group_id, created_at)
     VALUES (?, ?, 'session', ?, ?, 0, 0, ?, (SELECT group_id FROM classrooms WHERE id = ?), ?)`,
  );
  const openClass = (classroomId: string) => {
    const now = Date.now();
    session.run(randomUUID(), schoolId, now, now + 4 * 3_600_000, classroomId, classroomId, now);
  };

  return {
    scannableStudents(count) {
      const found = candidates(count);
      if (found.length < count) throw new Error(`the demo school has only ${found.length} students to scan`);
      for (const classroomId of new Set(found.map((row) => row.classroomId))) openClass(classroomId);
      return found;
    },
    studentWithoutSession() {
      const found = candidates(1, true)[0];
      if (!found) throw new Error("every student of the demo school has a session today");
      return found;
    },
    openSession: (student) => openClass(student.classroomId),
    presentToday(studentId) {
      const row = db
        .prepare<[string, number], { marks: number }>(
          `SELECT COUNT(*) AS marks FROM attendances a JOIN calendar_events c ON c.id = a.event_id
           WHERE a.student_id = ? AND a.is_present = 1 AND c.date >= ?`,
        )
        .get(studentId, startOfToday());
      return row?.marks ?? 0;
    },
    close: () => db.close(),
  };
}
