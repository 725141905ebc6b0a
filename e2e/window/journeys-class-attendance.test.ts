// The front desk opens a class's attendance for the month, marks a student absent with a reason
// from the grid, and the absence is in the grid and in the platform's database.
import Database from "better-sqlite3";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

/** A flat school: its classes have students and a weekly timetable of their own. */
const flatSchool = { email: demoSchools[1]?.email ?? "", password: demoPassword };
const reason = "Convocation au tribunal";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;
let classroomId = "";
const route = (locale: string) =>
  `/${locale}/u/classes/class/?_id=${classroomId}&type=classroom&tab=attendance`;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  classroomId = seededClassroom();
  kelto = await launchKelto();
  await signIn(kelto, flatSchool);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

function readDatabase<T>(read: (db: Database.Database) => T): T {
  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true });
  try {
    return read(db);
  } finally {
    db.close();
  }
}

/** A class of the flat school with students and a timetable, one with presences taken if there is one. */
function seededClassroom(): string {
  const row = readDatabase((db) =>
    db
      .prepare<[string], { id: string }>(
        `SELECT classrooms.id AS id FROM classrooms
         JOIN accounts ON accounts.school_id = classrooms.school_id AND accounts.user_type = 'school'
         WHERE accounts.email = ? AND classrooms.group_id IS NULL AND classrooms.archived_at IS NULL
           AND EXISTS (SELECT 1 FROM enrolments WHERE enrolments.classroom_id = classrooms.id)
           AND EXISTS (SELECT 1 FROM schedule_sessions WHERE schedule_sessions.classroom_id = classrooms.id)
         ORDER BY EXISTS (SELECT 1 FROM calendar_events JOIN attendances ON attendances.event_id = calendar_events.id
                          WHERE calendar_events.classroom_id = classrooms.id) DESC, classrooms.title
         LIMIT 1`,
      )
      .get(flatSchool.email),
  );
  if (row === undefined) throw new Error("the flat school has no class with students and a timetable");
  return row.id;
}

// Locale-free: the grid's cells are the only buttons inside a table's body on the tab.
const cells = `document.querySelectorAll('table tbody td button[aria-label]')`;

describe("a class's attendance", () => {
  test("a student is marked absent with a reason from the month's grid", async () => {
    const page = controls(kelto);
    await visit(kelto, route("en"));
    await kelto.waitFor(`${cells}.length > 0`, 20_000);
    await kelto.screenshot("journey-class-attendance-month");

    // Any cell that is not an absence yet: a past presence or a session still to come.
    const picked = await kelto.run<{ label: string; student: string }>(
      `const cell = [...${cells}].find((button) => !button.getAttribute("aria-label").endsWith(": Absent"));
       cell.scrollIntoView({ block: "center", inline: "center" });
       cell.setAttribute("data-picked", "");
       cell.click();
       return { label: cell.getAttribute("aria-label"), student: cell.closest("tr").querySelector("th").textContent };`,
    );
    await page.waitShown("dialog", `Justification — ${picked.student}`);
    // The drawer slides in: its buttons take clicks once it is on screen and has stopped moving.
    const drawerAt = `(() => {
      const box = document.querySelector('[role="dialog"]')?.getBoundingClientRect();
      if (!box) return false;
      const at = box.left + ":" + box.width;
      const still = window.drawerWasAt === at;
      window.drawerWasAt = at;
      return still && box.left >= 0 && box.right <= window.innerWidth + 1;
    })()`;
    await kelto.waitFor(drawerAt, 5_000);
    const still = `document.getAnimations().every((animation) => animation.playState !== "running" || animation.effect?.getTiming().iterations === Infinity)`;
    await page.click("button", "Absent");
    await page.fill("Absence Reason", reason);
    await kelto.waitFor(still, 5_000);
    await kelto.screenshot("journey-class-attendance-drawer");
    await page.click("button", "Save Changes");
    await kelto.waitFor(
      `document.querySelector("[data-picked]")?.getAttribute("aria-label").endsWith(": Absent") &&
       document.querySelector("[data-picked]").textContent.includes("J")`,
      15_000,
    );

    const stored = readDatabase((db) =>
      db
        .prepare<[string, string], { isPresent: number | null; student: string }>(
          `SELECT attendances.is_present AS isPresent, people.name || ' ' || people.last AS student
           FROM attendances JOIN people ON people.id = attendances.student_id
           JOIN calendar_events ON calendar_events.id = attendances.event_id
           WHERE attendances.absence_reason = ? AND calendar_events.classroom_id = ?`,
        )
        .all(reason, classroomId),
    );
    expect(stored).toEqual([{ isPresent: 0, student: picked.student }]);
  });

  test("reads right to left in Arabic and in the dark", async () => {
    await kelto.run(`localStorage.setItem("theme", "dark");`);
    await visit(kelto, route("ar"));
    await kelto.waitFor(`${cells}.length > 0`, 20_000);
    await kelto.screenshot("journey-class-attendance-ar-dark");
    await kelto.run(`localStorage.setItem("theme", "light");`);
  });
});
