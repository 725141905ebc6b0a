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
  /** A new student in a new class without a timetable: a scan finds no session until `openSession`. */
  studentWithoutSession(): ScannableStudent;
  /** Opens a session of the student's class from now on, for a few hours. */
  openSession(student: ScannableStudent): void;
  /**
   * `count` new students, enrolled as `like` is and ready to scan with it: each card key is
   * "BENCH" and its number.
   */
  newStudentsLike(like: ScannableStudent, count: number): ScannableStudent[];
  /** The student the school registered under this name, now enrolled as `like` is and ready to scan with it. */
  enrolLike(name: string, last: string, like: ScannableStudent): ScannableStudent;
  /** Every card key of the school's students. */
  cardKeys(): Set<string>;
  /** Of these students, those marked present today, in the order the platform recorded them. */
  markedInOrder(studentIds: string[]): string[];
  /** The fingers saved for the student. */
  savedFingers(studentId: string): string[];
  /** How many times the student is marked present at events of today. */
  presentToday(studentId: string): number;
  /**
   * A student with one enrolment, part of it paid and the rest (`owed`) owed, not yet marked present
   * today; `unitId` is the class or group enrolled in, as a payment names it.
   */
  indebtedStudent(): ScannableStudent & { owed: number; unitId: string };
  /** How many receipts the student has as the one who paid. */
  receiptsPaidBy(studentId: string): number;
  /** The titles of the documents kept on the person's profile. */
  documentsOf(personId: string): string[];
  /** How many people of the school have this first and last name. */
  peopleNamed(name: string, last: string): number;
  close(): void;
}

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

  const candidates = (count: number): ScannableStudent[] => {
    const midnight = startOfToday();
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
         WHERE classroomId IS NOT NULL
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

  const enrolment = db.prepare(
    `INSERT INTO enrolments (id, school_id, student_id, classroom_id, group_id, total_price, items_number,
       selected_fees, start_date, end_date, created_at)
     SELECT ?, school_id, ?, classroom_id, group_id, total_price, items_number, selected_fees, start_date,
       end_date, created_at
     FROM enrolments WHERE student_id = ?`,
  );

  return {
    scannableStudents(count) {
      const found = candidates(count);
      if (found.length < count) throw new Error(`the demo school has only ${found.length} students to scan`);
      for (const classroomId of new Set(found.map((row) => row.classroomId))) openClass(classroomId);
      return found;
    },
    studentWithoutSession() {
      // A new class with no timetable, and a new student in it: whatever the hour and however the
      // school takes presence, no session of theirs is open.
      const [like] = candidates(1);
      if (!like) throw new Error("the demo school has no student to model a new one on");
      const now = Date.now();
      const classroomId = randomUUID().replaceAll("-", "").slice(0, 24);
      const id = randomUUID().replaceAll("-", "").slice(0, 24);
      db.transaction(() => {
        db.prepare(
          `INSERT INTO classrooms (id, school_id, title, majors, mode, price, period, color, created_at)
           SELECT ?, school_id, 'Atelier du samedi', '[]', mode, price, period, color, ?
           FROM classrooms WHERE id = ?`,
        ).run(classroomId, now, like.classroomId);
        db.prepare(
          `INSERT INTO people (id, school_id, kind, name, last, username, card_key, created_at)
           VALUES (?, ?, 'student', 'Yanis', 'Hamdi', 'yanis.hamdi.atelier', 'ATELIER0001', ?)`,
        ).run(id, schoolId, now);
        db.prepare(
          `INSERT INTO enrolments (id, school_id, student_id, classroom_id, total_price, items_number,
             selected_fees, start_date, created_at)
           VALUES (?, ?, ?, ?, 0, 1, '[]', ?, ?)`,
        ).run(randomUUID(), schoolId, id, classroomId, now - 30 * 86_400_000, now);
      })();
      taken.add(id);
      return { id, name: "Yanis Hamdi", cardKey: "ATELIER0001", classroomId };
    },
    openSession: (student) => openClass(student.classroomId),
    newStudentsLike(like, count) {
      const person = db.prepare(
        `INSERT INTO people (id, school_id, kind, name, last, username, card_key, created_at)
         VALUES (?, ?, 'student', 'Bench', ?, ?, ?, ?)`,
      );
      const made: ScannableStudent[] = [];
      db.transaction(() => {
        for (let index = 1; index <= count; index++) {
          const id = randomUUID().replaceAll("-", "").slice(0, 24);
          const number = String(index).padStart(4, "0");
          person.run(id, schoolId, number, `bench${number}`, `BENCH${number}`, Date.now());
          enrolment.run(randomUUID(), id, like.id);
          made.push({
            id,
            name: `Bench ${number}`,
            cardKey: `BENCH${number}`,
            classroomId: like.classroomId,
          });
        }
      })();
      return made;
    },
    enrolLike(name, last, like) {
      const found = db
        .prepare<[string, string, string], { id: string; cardKey: string }>(
          `SELECT id, card_key AS cardKey FROM people
           WHERE school_id = ? AND kind = 'student' AND name = ? AND last = ?`,
        )
        .all(schoolId, name, last);
      const [student] = found;
      if (student === undefined || found.length > 1)
        throw new Error(`the school has ${found.length} students named ${name} ${last}`);
      enrolment.run(randomUUID(), student.id, like.id);
      taken.add(student.id);
      return {
        id: student.id,
        name: `${name} ${last}`,
        cardKey: student.cardKey,
        classroomId: like.classroomId,
      };
    },
    cardKeys: () =>
      new Set(
        db
          .prepare<[string], { cardKey: string }>(
            "SELECT card_key AS cardKey FROM people WHERE school_id = ? AND kind = 'student'",
          )
          .all(schoolId)
          .map((row) => row.cardKey),
      ),
    markedInOrder(studentIds) {
      const wanted = new Set(studentIds);
      return db
        .prepare<[number], { studentId: string }>(
          `SELECT a.student_id AS studentId FROM attendances a JOIN calendar_events c ON c.id = a.event_id
           WHERE a.is_present = 1 AND c.date >= ? ORDER BY a.rowid`,
        )
        .all(startOfToday())
        .map((row) => row.studentId)
        .filter((id) => wanted.has(id));
    },
    savedFingers: (studentId) =>
      db
        .prepare<[string], { finger: string }>(
          "SELECT finger FROM fingerprints WHERE person_id = ? ORDER BY finger",
        )
        .all(studentId)
        .map((row) => row.finger),
    presentToday(studentId) {
      const row = db
        .prepare<[string, number], { marks: number }>(
          `SELECT COUNT(*) AS marks FROM attendances a JOIN calendar_events c ON c.id = a.event_id
           WHERE a.student_id = ? AND a.is_present = 1 AND c.date >= ?`,
        )
        .get(studentId, startOfToday());
      return row?.marks ?? 0;
    },
    indebtedStudent() {
      const found = db
        .prepare<[string, number], ScannableStudent & { owed: number; unitId: string }>(
          `SELECT p.id, p.name || ' ' || p.last AS name, p.card_key AS cardKey,
             COALESCE(e.classroom_id, (SELECT MIN(k.id) FROM classrooms k
               WHERE k.group_id = e.group_id AND k.archived_at IS NULL)) AS classroomId,
             COALESCE(e.group_id, e.classroom_id) AS unitId,
             e.total_price - paid.value AS owed
           FROM people p
           JOIN enrolments e ON e.student_id = p.id
           JOIN (SELECT enrolment_id, SUM(value) AS value FROM receipts
                 WHERE type = 'broker' AND status = 'success' GROUP BY enrolment_id) paid
             ON paid.enrolment_id = e.id
           WHERE p.school_id = ? AND p.kind = 'student' AND p.left_at IS NULL
             AND paid.value > 0 AND paid.value < e.total_price
             AND (SELECT COUNT(*) FROM enrolments other WHERE other.student_id = p.id) = 1
             AND NOT EXISTS (SELECT 1 FROM attendances t JOIN calendar_events c ON c.id = t.event_id
                             WHERE t.student_id = p.id AND c.date >= ?)
           ORDER BY p.created_at, p.id`,
        )
        .all(schoolId, startOfToday())
        .find((row) => !taken.has(row.id));
      if (!found) throw new Error("the demo school has no student in debt to scan");
      taken.add(found.id);
      return found;
    },
    receiptsPaidBy(studentId) {
      const row = db
        .prepare<[string], { count: number }>("SELECT COUNT(*) AS count FROM receipts WHERE sender_id = ?")
        .get(studentId);
      return row?.count ?? 0;
    },
    documentsOf: (personId) =>
      db
        .prepare<[string], { title: string }>(
          "SELECT title FROM user_documents WHERE owner_id = ? ORDER BY created_at",
        )
        .all(personId)
        .map((row) => row.title),
    peopleNamed(name, last) {
      const row = db
        .prepare<[string, string], { count: number }>(
          "SELECT COUNT(*) AS count FROM people WHERE name = ? AND last = ?",
        )
        .get(name, last);
      return row?.count ?? 0;
    },
    close: () => db.close(),
  };
}
