// A school whose every name, title and note is an attack or a layout trap: markup that would run
// if a page or a printout wrote it as markup, quotes that would end an attribute, closing tags
// that would end a title or a style sheet, and Arabic too long for any box. The sandbox seeds the
// school as usual; this rewrites its texts in the sandbox's database. The demo school is left alone.
import { randomBytes } from "node:crypto";
import Database from "better-sqlite3";

/** Set by any of the texts below that runs as a script. */
export const hostileMark = "__hostile";

const longArabicWord = "مدرسةالنجاحوالتفوقللتعليمالخاص".repeat(14);
const longArabicSentence =
  "هذا نص عربي طويل جدا يكتب في كل اسم وعنوان وملاحظة لكي نتأكد من أن الصفحات والمطبوعات لا تنكسر ولا تتجاوز حدودها مهما كان طول النص المكتوب فيها من قبل المستخدمين في المدرسة ".repeat(
    3,
  );

/** The texts the school's rows take in turn. */
export const hostileTexts = [
  `<script>window.${hostileMark}=1</script>`,
  `<img src=x onerror="window.${hostileMark}=1">`,
  `Amina "la 'grande' \`x\`" O'Brien`,
  `</title></style></textarea></script><b>gras</b>`,
  longArabicWord,
  longArabicSentence.trim(),
] as const;

/** For a row that stands alone (the school itself): every trap at once. */
export const hostileAll = `${hostileTexts[1]}${hostileTexts[0]}" ' \` </title></style> ${longArabicWord}`;

/** Which columns of which tables hold a name, a title or a note that a page shows. */
const columns: Record<string, string[]> = {
  people: ["name", "last", "description", "address", "commune", "wilaya"],
  groups: ["title", "level", "major", "description"],
  classrooms: ["title", "field", "level", "description"],
  fees: ["title"],
  receipts: ["title", "note", "sender_name", "receiver_name"],
  calendar_events: ["title", "description"],
  attendances: ["absence_reason", "note"],
  marks: ["title"],
  posts: ["content", "explanation"],
  post_options: ["title", "description"],
  post_comments: ["content"],
  homework_submissions: ["note", "response"],
  messages: ["content"],
  attachments: ["title"],
  user_documents: ["title", "description"],
  canteen_menus: ["name"],
};

export interface HostileSchool {
  /** The ids of some of its rows, for the pages that show one record. */
  readonly studentId: string;
  readonly teacherId: string;
  readonly parentId: string;
  readonly staffId: string;
  /** The class with the most marks, and the one with the most posts. */
  readonly classroomId: string;
  readonly postsClassroomId: string;
  readonly eventId: string;
  /** In a school of groups: the group with the most marks, and a student of it. */
  readonly groupId?: string;
  readonly groupStudentId?: string;
}

/**
 * The sessions a small school has held in the days the sandbox seeds may have left nobody absent:
 * the student is then absent from a session of their class yesterday, so that a page has an
 * absence to show (its texts are rewritten with the rest).
 */
function giveAnAbsence(db: Database.Database, schoolId: string, studentId: string): void {
  const absent = db
    .prepare<[string], { count: number }>(
      "SELECT COUNT(*) AS count FROM attendances WHERE student_id = ? AND is_present = 0",
    )
    .get(studentId);
  if ((absent?.count ?? 0) > 0) return;
  const unit = db
    .prepare<[string, string], { classroomId: string | null; groupId: string | null }>(
      `SELECT classroom_id AS classroomId, group_id AS groupId FROM enrolments WHERE student_id = ?
       UNION ALL SELECT id, NULL FROM classrooms WHERE school_id = ? LIMIT 1`,
    )
    .get(studentId, schoolId);
  const yesterday = new Date();
  yesterday.setDate(yesterday.getDate() - 1);
  yesterday.setHours(10, 0, 0, 0);
  const eventId = randomBytes(12).toString("hex");
  db.prepare(
    `INSERT INTO calendar_events (id, school_id, type, sub_type, date, end_time, is_day_based, is_online,
       classroom_id, group_id, created_at)
     VALUES (?, ?, 'session', 'weekly', ?, ?, 0, 0, ?, ?, ?)`,
  ).run(
    eventId,
    schoolId,
    yesterday.getTime(),
    yesterday.getTime() + 3_600_000,
    unit?.classroomId ?? null,
    unit?.groupId ?? null,
    yesterday.getTime(),
  );
  db.prepare(
    `INSERT INTO attendances (id, school_id, event_id, student_id, is_present, absence_reason,
       absence_decision, attachments, updated_at)
     VALUES (?, ?, ?, ?, 0, 'Malade', 'no-decision', '[]', ?)`,
  ).run(randomBytes(12).toString("hex"), schoolId, eventId, studentId, yesterday.getTime());
}

/** Rewrites the texts of the school that signs in as `email`; gives ids to open its pages with. */
export function makeSchoolHostile(databasePath: string, email: string): HostileSchool {
  const db = new Database(databasePath, { fileMustExist: true, timeout: 10_000 });
  try {
    const school = db
      .prepare<[string], { schoolId: string; accountId: string }>(
        "SELECT school_id AS schoolId, id AS accountId FROM accounts WHERE email = ? AND user_type = 'school'",
      )
      .get(email);
    if (!school) throw new Error(`the sandbox has no school signing in as ${email}`);
    const { schoolId } = school;
    const one = (sql: string) => {
      const row = db.prepare<[string], { id: string }>(sql).get(schoolId);
      if (!row) throw new Error(`the school has no row for: ${sql}`);
      return row.id;
    };
    const studentId = one(
      `SELECT p.id FROM people p WHERE p.school_id = ? AND p.kind = 'student' AND p.left_at IS NULL
       ORDER BY (SELECT COUNT(*) FROM attendances a WHERE a.student_id = p.id AND a.is_present = 0) DESC, p.id LIMIT 1`,
    );
    giveAnAbsence(db, schoolId, studentId);
    // Row n takes text n modulo the count; a second column of the row starts further on, so
    // a name and a last name differ.
    const inTurn = (offset: number) =>
      `CASE (rowid + ${offset}) % ${hostileTexts.length} ${hostileTexts
        .map((_, index) => `WHEN ${index} THEN @t${index}`)
        .join(" ")} END`;
    const texts = Object.fromEntries(hostileTexts.map((text, index) => [`t${index}`, text]));
    db.transaction(() => {
      for (const [table, names] of Object.entries(columns)) {
        const assignments = names.map((name, offset) => `${name} = ${inTurn(offset)}`).join(", ");
        db.prepare(`UPDATE ${table} SET ${assignments} WHERE school_id = @schoolId`).run({
          ...texts,
          schoolId,
        });
      }
      // Notifications carry their texts in each language.
      const localised = hostileTexts.map((text) => JSON.stringify({ en: text, fr: text, ar: text }));
      db.prepare(
        `UPDATE notifications SET title = ${inTurn(0)}, body = ${inTurn(3)} WHERE school_id = @schoolId`,
      ).run({ ...Object.fromEntries(localised.map((text, index) => [`t${index}`, text])), schoolId });
      db.prepare(
        `UPDATE accounts SET name = @all, description = @all, commune = @commune, wilaya = @wilaya,
           full_location = @all WHERE id = @accountId`,
      ).run({
        all: hostileAll,
        commune: hostileTexts[3],
        wilaya: hostileTexts[5],
        accountId: school.accountId,
      });
    })();
    const person = (kind: string) =>
      `SELECT id FROM people WHERE school_id = ? AND kind = '${kind}' AND left_at IS NULL ORDER BY id LIMIT 1`;
    const group = db
      .prepare<[string], { groupId: string; studentId: string }>(
        `SELECT e.group_id AS groupId, e.student_id AS studentId FROM enrolments e
         WHERE e.school_id = ? AND e.group_id IS NOT NULL
         ORDER BY (SELECT COUNT(*) FROM marks m JOIN classrooms c ON c.id = m.classroom_id
           WHERE c.group_id = e.group_id) DESC, e.student_id LIMIT 1`,
      )
      .get(schoolId);
    return {
      ...(group === undefined ? {} : { groupId: group.groupId, groupStudentId: group.studentId }),
      studentId,
      // A teacher not on a fixed salary: the salary proof then lists what it counts.
      teacherId: one(
        `SELECT id FROM people WHERE school_id = ? AND kind = 'teacher' AND left_at IS NULL
         ORDER BY CASE salary_type WHEN 'bySession' THEN 0 WHEN 'share' THEN 1 WHEN 'byHour' THEN 2 ELSE 3 END, id LIMIT 1`,
      ),
      parentId: one(person("parent")),
      staffId: one(person("staff")),
      classroomId: one(
        `SELECT c.id FROM classrooms c WHERE c.school_id = ? AND c.archived_at IS NULL
         ORDER BY (SELECT COUNT(*) FROM marks m WHERE m.classroom_id = c.id) DESC, c.id LIMIT 1`,
      ),
      postsClassroomId: one(
        `SELECT c.id FROM classrooms c WHERE c.school_id = ? AND c.archived_at IS NULL
         ORDER BY (SELECT COUNT(*) FROM posts p WHERE p.classroom_id = c.id) DESC, c.id LIMIT 1`,
      ),
      eventId: one(
        `SELECT e.id FROM calendar_events e WHERE e.school_id = ? AND e.type = 'session'
         ORDER BY (SELECT COUNT(*) FROM attendances a WHERE a.event_id = e.id) DESC, e.date DESC LIMIT 1`,
      ),
    };
  } finally {
    db.close();
  }
}
