import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { notificationTypes } from "@kelto/contract";
import { eq, sql } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { enrolmentBalances } from "../src/database/debts";
import { type OpenDatabase, openDatabase } from "../src/database/open";
import { classesInProgress, isRunning, scheduleDayOf } from "../src/database/schedule";
import { accounts, schools } from "../src/database/schema";
import { demoBranches } from "../src/seed/branches";
import { demoSchools, largeSchool } from "../src/seed/schools";
import { seedDatabase } from "../src/seed/seed";
import { send, startTestSandbox } from "./harness";

const minute = 60_000;
const day = 86_400_000;

let folder: string;
beforeAll(() => {
  folder = mkdtempSync(join(tmpdir(), "kelto-seed-"));
});
afterAll(() => rmSync(folder, { recursive: true, force: true }));

async function seededAt(now: number, options?: { largeSchool?: boolean }): Promise<OpenDatabase> {
  const database = openDatabase(join(folder, `${now}-${Math.random()}.sqlite`));
  await seedDatabase(database.db, now, options);
  return database;
}

function schoolIdOf(database: OpenDatabase, username: string): string {
  const row = database.db.select().from(accounts).where(eq(accounts.username, username)).get();
  if (row?.schoolId == null) throw new Error(`no school ${username}`);
  return row.schoolId;
}

describe("the weekly schedule", () => {
  // Local dates: 3 January 2026 is a Saturday.
  const saturday = new Date(2026, 0, 3).getTime();
  const at = (days: number, hours: number, minutes = 0) =>
    new Date(2026, 0, 3 + days, hours, minutes).getTime();

  it("counts days from Saturday", () => {
    expect(
      [0, 1, 2, 3, 4, 5, 6].map((offset) => scheduleDayOf(saturday + offset * day + 12 * 3_600_000)),
    ).toEqual(["0", "1", "2", "3", "4", "5", "6"]);
  });

  it.each([
    ["at its start", { day: "1", startTime: "08:00", endTime: "10:00" }, at(1, 8), true],
    ["in its last minute", { day: "1", startTime: "08:00", endTime: "10:00" }, at(1, 9, 59), true],
    ["at its end", { day: "1", startTime: "08:00", endTime: "10:00" }, at(1, 10), false],
    ["on another day", { day: "2", startTime: "08:00", endTime: "10:00" }, at(1, 9), false],
    [
      "just before midnight when it ends at 24:00",
      { day: "6", startTime: "18:00", endTime: "24:00" },
      at(6, 23, 59),
      true,
    ],
    ["with an unreadable time", { day: "1", startTime: "8h", endTime: "10:00" }, at(1, 9), false],
  ])("a session is running %s: %s", (_, session, instant, running) => {
    expect(isRunning(session, instant)).toBe(running);
  });
});

describe("the seed", () => {
  // A Friday night, a Sunday noon, an August evening just before the school year, the last minute of a Thursday.
  const fixedNows = [
    new Date(2026, 1, 13, 3, 10).getTime(),
    new Date(2026, 2, 15, 12, 30).getTime(),
    new Date(2026, 7, 20, 19, 45).getTime(),
    new Date(2026, 10, 26, 23, 59, 30).getTime(),
  ];

  it.each(fixedNows.map((now) => [new Date(now).toString(), now]))(
    "seeded %s has a class in progress then and dates nothing after it",
    async (_, now) => {
      const database = await seededAt(now);
      try {
        const schoolId = schoolIdOf(database, demoSchools[0]?.username ?? "");
        expect(classesInProgress(database.db, schoolId, now).length).toBeGreaterThan(0);
        const future = database.db.all<{ n: number }>(sql`
          select (select count(*) from receipts where date > ${now})
               + (select count(*) from calendar_events e join attendances a on a.event_id = e.id where e.end_time > ${now})
               + (select count(*) from notifications where created_at > ${now})
               + (select count(*) from messages where created_at > ${now})
               + (select count(*) from posts where created_at > ${now}) as n`);
        expect(future[0]?.n).toBe(0);
      } finally {
        database.close();
      }
    },
  );

  it("keeps a class running at every moment of the week, whenever it was seeded", async () => {
    const database = await seededAt(fixedNows[0] as number);
    try {
      const schoolId = schoolIdOf(database, demoSchools[0]?.username ?? "");
      const start = new Date(2026, 5, 6).getTime();
      const idle: string[] = [];
      for (let instant = start; instant < start + 7 * day; instant += 10 * minute) {
        if (classesInProgress(database.db, schoolId, instant).length === 0)
          idle.push(new Date(instant).toString());
      }
      expect(idle).toEqual([]);
    } finally {
      database.close();
    }
  });

  it("gives the schools without student payments no payment from a student to the school", async () => {
    const database = await seededAt(fixedNows[1] as number);
    try {
      // Each demo school, and whether a student paid it something (paid, pending or refused).
      const rows = database.db.all<{ username: string; n: number }>(sql`
        select a.username, count(r.id) as n
        from accounts a left join receipts r on r.school_id = a.school_id and r.type = 'broker'
          and r.sender_id in (select id from people where kind = 'student')
        where a.user_type = 'school' group by a.username`);
      const paidBy = new Map(rows.map((row) => [row.username, row.n > 0]));
      expect(
        Object.fromEntries(demoSchools.map((school) => [school.username, paidBy.get(school.username)])),
      ).toEqual(
        Object.fromEntries(
          demoSchools.map((school) => [
            school.username,
            !["public", "university"].includes(school.schoolType),
          ]),
        ),
      );
    } finally {
      database.close();
    }
  });

  it("keeps every row with its own school's people, units and events", async () => {
    const database = await seededAt(fixedNows[1] as number);
    try {
      // Each pair is a child row's school and the school of what it points at.
      const mismatches = database.db.all<{ n: number }>(sql`
        select
          (select count(*) from enrolments e join people p on p.id = e.student_id where p.school_id <> e.school_id)
        + (select count(*) from enrolments e join groups g on g.id = e.group_id where g.school_id <> e.school_id)
        + (select count(*) from enrolments e join classrooms c on c.id = e.classroom_id where c.school_id <> e.school_id)
        + (select count(*) from classrooms c join people p on p.id = c.teacher_id where p.school_id <> c.school_id)
        + (select count(*) from classrooms c join groups g on g.id = c.group_id where g.school_id <> c.school_id)
        + (select count(*) from schedule_sessions s join classrooms c on c.id = s.classroom_id where c.school_id <> s.school_id)
        + (select count(*) from receipts r join enrolments e on e.id = r.enrolment_id where e.school_id <> r.school_id)
        + (select count(*) from receipts r join people p on p.id in (r.sender_id, r.receiver_id) where p.school_id <> r.school_id)
        + (select count(*) from attendances a join calendar_events e on e.id = a.event_id where e.school_id <> a.school_id)
        + (select count(*) from attendances a join people p on p.id = a.student_id where p.school_id <> a.school_id)
        + (select count(*) from mark_values v join marks m on m.id = v.mark_id where m.school_id <> v.school_id)
        + (select count(*) from mark_values v join people p on p.id = v.student_id where p.school_id <> v.school_id)
        + (select count(*) from parent_links l join people p on p.id in (l.parent_id, l.student_id) where p.school_id <> l.school_id)
        + (select count(*) from posts o join people p on p.id = o.author_id where p.school_id <> o.school_id)
        + (select count(*) from post_comments c join posts o on o.id = c.post_id where o.school_id <> c.school_id)
        + (select count(*) from messages m join conversations c on c.id = m.conversation_id where c.school_id <> m.school_id)
        + (select count(*) from conversations c join people p on p.id = c.person_id where p.school_id <> c.school_id)
        + (select count(*) from canteen_units u join canteen_menus m on m.id = u.menu_id where m.school_id <> u.school_id)
        + (select count(*) from fingerprints f join people p on p.id = f.person_id where p.school_id <> f.school_id)
        as n`);
      expect(mismatches[0]?.n).toBe(0);
    } finally {
      database.close();
    }
  });

  it("gives the demo school debts, marks, posts, messages and notifications of every type", async () => {
    const database = await seededAt(fixedNows[1] as number);
    try {
      const schoolId = schoolIdOf(database, demoSchools[0]?.username ?? "");
      const balances = enrolmentBalances(database.db, schoolId);
      expect(balances.some((row) => row.debt > 0)).toBe(true);
      expect(balances.some((row) => row.totalPrice > 0 && row.debt === 0)).toBe(true);
      const count = (table: string) =>
        database.db.all<{ n: number }>(
          sql.raw(`select count(*) as n from ${table} where school_id = '${schoolId}'`),
        )[0]?.n;
      for (const table of [
        "mark_values",
        "posts",
        "post_comments",
        "messages",
        "attendances",
        "canteen_menus",
        "fingerprints",
      ]) {
        expect(count(table), table).toBeGreaterThan(0);
      }
      const types = database.db.all<{ type: string }>(
        sql`select distinct type from notifications where school_id = ${schoolId}`,
      );
      expect(types.map((row) => row.type).sort()).toEqual([...notificationTypes].sort());
      const names = database.db.all<{ name: string }>(
        sql`select name from people where school_id = ${schoolId} and kind = 'student'`,
      );
      expect(names.some((row) => /[\u0600-\u06ff]/.test(row.name))).toBe(true);
      expect(names.some((row) => /^[A-Za-z]/.test(row.name))).toBe(true);
    } finally {
      database.close();
    }
  });

  it("keeps every time as whole milliseconds", async () => {
    const database = await seededAt(fixedNows[3] as number);
    try {
      const tables = database.db
        .all<{ name: string }>(
          sql`select name from sqlite_master where type = 'table' and name not like '%migrations%'`,
        )
        .map((row) => row.name);
      const fractional: string[] = [];
      for (const table of tables) {
        const columns = database.db
          .all<{ name: string; type: string }>(sql.raw(`pragma table_info("${table}")`))
          .filter(
            (row) =>
              row.type.toLowerCase() === "integer" && /(_at|date|_time|_line|deadline)$/.test(row.name),
          )
          .map((row) => row.name);
        for (const column of columns) {
          const [row] = database.db.all<{ n: number }>(
            sql.raw(
              `select count(*) as n from "${table}" where typeof("${column}") not in ('integer', 'null')`,
            ),
          );
          if ((row?.n ?? 0) > 0) fractional.push(`${table}.${column}`);
        }
      }
      expect(fractional).toEqual([]);
    } finally {
      database.close();
    }
  });

  it("refers to no address outside the sandbox", async () => {
    const database = await seededAt(fixedNows[2] as number);
    try {
      const tablesWithText = database.db
        .all<{ name: string }>(
          sql`select name from sqlite_master where type = 'table' and name not like '%migrations%' and name <> 'stored_objects'`,
        )
        .map((row) => row.name);
      const outside: string[] = [];
      for (const table of tablesWithText) {
        for (const row of database.db.all<Record<string, unknown>>(sql.raw(`select * from "${table}"`))) {
          for (const address of JSON.stringify(row).match(/https?:\/\/[^\s"'\\/]+/g) ?? []) {
            if (!/\.kelto\.localhost(:\d+)?$/.test(address)) outside.push(`${table}: ${address}`);
          }
        }
      }
      expect(outside).toEqual([]);
    } finally {
      database.close();
    }
  });

  it("adds the school of 5,000 students on request, also to a seeded database, once", async () => {
    const database = await seededAt(fixedNows[1] as number);
    try {
      await seedDatabase(database.db, fixedNows[1] as number, { largeSchool: true });
      await seedDatabase(database.db, fixedNows[1] as number, { largeSchool: true });
      const schoolId = schoolIdOf(database, largeSchool.username);
      const students = database.db.all<{ n: number }>(
        sql`select count(*) as n from people where school_id = ${schoolId} and kind = 'student'`,
      );
      expect(students[0]?.n).toBe(5000);
      expect(database.db.select().from(schools).all()).toHaveLength(
        demoSchools.length + demoBranches.length + 1,
      );
    } finally {
      database.close();
    }
  }, 60_000);
});

describe("the bucket", () => {
  it("serves the platform's default picture, which no upload can replace", async () => {
    const test = await startTestSandbox();
    try {
      const picture = await send(`${test.sandbox.origins.storage}/public/defaultUser.jpeg`);
      expect(picture.status).toBe(200);
      expect(picture.headers["content-type"]).toBe("image/jpeg");
      expect([...picture.bytes.subarray(0, 3)]).toEqual([0xff, 0xd8, 0xff]);

      const token = await test.signIn(0);
      const fake = Buffer.from("not a picture");
      const { reply } = await test.call(
        "/common/create-upload-link",
        { data: { contentType: "image/jpeg", size: fake.length, fileName: "defaultUser.jpeg" } },
        { token },
      );
      const upload = await send(reply.payload?.signedUrl ?? "", {
        method: "PUT",
        headers: { "Content-Type": "image/jpeg" },
        body: fake,
      });
      expect(upload.status).toBe(412);
      const again = await send(`${test.sandbox.origins.storage}/public/defaultUser.jpeg`);
      expect(again.bytes.equals(picture.bytes)).toBe(true);
    } finally {
      await test.close();
    }
  });
});
