// The records that the tour opens its record pages with: one of each of the school's kinds, read
// from the sandbox's database, as the lists' rows would lead to them.
import Database from "better-sqlite3";

/** The query of each record page ("u/students/student/" → "?_id=…") for the school signing in as `email`. */
export function recordQueries(databasePath: string, email: string): Map<string, string> {
  const db = new Database(databasePath, { fileMustExist: true, readonly: true, timeout: 10_000 });
  try {
    const one = <T>(sql: string, ...values: string[]) => db.prepare<string[], T>(sql).get(...values);
    const school = one<{ schoolId: string }>(
      "SELECT school_id AS schoolId FROM accounts WHERE email = ? AND user_type = 'school'",
      email,
    );
    if (!school) throw new Error(`the sandbox has no school signing in as ${email}`);
    const { schoolId } = school;
    const person = (kind: string) =>
      one<{ id: string }>(
        "SELECT id FROM people WHERE school_id = ? AND kind = ? AND left_at IS NULL ORDER BY name, last LIMIT 1",
        schoolId,
        kind,
      )?.id;
    const enrolled = one<{ student: string; unit: string }>(
      `SELECT e.student_id AS student, COALESCE(e.group_id, e.classroom_id) AS unit
       FROM enrolments e JOIN people p ON p.id = e.student_id
       WHERE e.school_id = ? AND p.left_at IS NULL ORDER BY p.name, p.last LIMIT 1`,
      schoolId,
    );
    const group = one<{ id: string }>(
      "SELECT id FROM groups WHERE school_id = ? ORDER BY title LIMIT 1",
      schoolId,
    )?.id;
    const classroom = one<{ id: string }>(
      "SELECT id FROM classrooms WHERE school_id = ? AND group_id IS NULL ORDER BY title LIMIT 1",
      schoolId,
    )?.id;
    const branch = one<{ id: string }>(
      `SELECT a.id FROM branches b JOIN accounts a ON a.school_id = b.branch_school_id AND a.user_type = 'school'
       WHERE b.owner_school_id = ? ORDER BY a.name LIMIT 1`,
      schoolId,
    )?.id;
    const unit = group ?? classroom;
    const teacher = person("teacher");
    const queries = new Map<string, string>();
    const add = (route: string, fields: Record<string, string | undefined>) => {
      if (Object.values(fields).some((value) => value === undefined)) return;
      queries.set(route, `?${new URLSearchParams(fields as Record<string, string>)}`);
    };
    add("u/students/student/", { _id: enrolled?.student ?? person("student") });
    add("u/teachers/teacher/", { _id: teacher });
    add("u/parents/parent/", { _id: person("parent") });
    add("u/staff/staff-member/", { _id: person("staff") });
    add("u/schools/school/", { _id: branch });
    add("u/classes/class/", { _id: unit, type: group ? "group" : "classroom" });
    add("u/classes/edit/", { _id: unit });
    add("u/classes/duplicate/", { _id: unit });
    add("u/payments/create-student-payment/", { student: enrolled?.student, classroom: enrolled?.unit });
    add("u/payments/create-payment-out/", { user: teacher });
    return queries;
  } finally {
    db.close();
  }
}
