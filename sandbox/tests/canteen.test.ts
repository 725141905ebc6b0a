import type { ReplyOf } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import { accounts, calendarEvents, canteenUnits } from "../src/database/schema";
import { demoSchools } from "../src/seed/schools";
import { startTestSandbox, type TestSandbox } from "./harness";

const hour = 3_600_000;
let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  // The private school (grouped) and the support school (flat).
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

function accountId(index: number): string {
  const username = demoSchools[index]?.username ?? "";
  return test.sandbox.db.select().from(accounts).where(eq(accounts.username, username)).get()?.id ?? "";
}

async function menu(index: number) {
  const { reply } = await test.call("/cantine/get-canteen", {}, { token: tokens[index] as string });
  expect(reply.status).toBe("success");
  return reply.payload?.cantines ?? [];
}

async function units(index: number) {
  const { reply } = await test.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 20 }, keyword: "", status: "notArchived", filters: {} },
    { token: tokens[index] as string },
  );
  expect(reply.status).toBe("success");
  return reply.payload;
}

const lunch = (start: number) => ({
  name: "Rechta au poulet",
  type: "lunch" as const,
  ingredients: ["rechta", "poulet", "navet"],
  isPaid: true,
  price: 300,
  classrooms: [] as string[],
  isPeriodic: false,
  startDate: start,
  endDate: start + 2 * hour,
});

describe("the canteen", () => {
  it("lists the seeded week with the groups that take each meal", async () => {
    const items = await menu(0);
    expect(items.length).toBeGreaterThanOrEqual(5);
    for (const item of items) {
      expect(item.classrooms.length).toBeGreaterThan(0);
      expect(item.endDate).toBeGreaterThan(item.startDate);
      expect(item.isPaid ? typeof item.price : item.price).toBe(item.isPaid ? "number" : undefined);
    }
    expect(await menu(1)).toEqual([]);
  });

  it("creates, edits and deletes a menu item of the school's own groups", async () => {
    const groups = (await units(0))?.groups ?? [];
    expect(groups.length).toBeGreaterThan(1);
    const [first, second] = groups;
    const start = new Date(2027, 0, 6, 12).getTime();
    const created = await test.call(
      "/cantine/create-canteen",
      { school: accountId(0), ...lunch(start), classrooms: [first?._id ?? ""] },
      { token: tokens[0] as string },
    );
    expect(created.reply.status).toBe("success");
    const item = (await menu(0)).find((candidate) => candidate.name === "Rechta au poulet");
    expect(item).toMatchObject({ price: 300, classrooms: [{ _id: first?._id, title: first?.title }] });

    // A weekly free breakfast: no price and a weekday are kept, the groups replaced.
    const edited = await test.call(
      "/cantine/edit-canteen",
      {
        cantineId: item?._id ?? "",
        cantineData: {
          ...lunch(start),
          name: "Petit déjeuner",
          type: "breakfast",
          isPaid: false,
          price: 300,
          isPeriodic: true,
          dayOfWeek: 3,
          classrooms: [second?._id ?? ""],
        },
      },
      { token: tokens[0] as string },
    );
    expect(edited.reply.status).toBe("success");
    const saved = (await menu(0)).find((candidate) => candidate._id === item?._id);
    expect(saved).toMatchObject({ name: "Petit déjeuner", isPaid: false, dayOfWeek: 3 });
    expect(saved?.price).toBeUndefined();
    expect(saved?.classrooms.map((unit) => unit._id)).toEqual([second?._id]);

    // The other school can neither change nor delete it.
    const foreign = await test.call(
      "/cantine/delete-canteen",
      { cantineId: item?._id ?? "" },
      { token: tokens[1] as string },
    );
    expect(foreign.reply.status).toBe("error");

    // Meals the calendar wrote down: the past one stays on record, the coming one goes.
    const written = [Date.now() - 7 * 24 * hour, Date.now() + 7 * 24 * hour].map((date) => {
      const id = newId();
      test.sandbox.db
        .insert(calendarEvents)
        .values({
          id,
          schoolId: test.schoolId(0),
          type: "canteen",
          subType: "breakfast",
          title: "Petit déjeuner",
          date,
          endTime: date + hour,
          isDayBased: false,
          isOnline: false,
          createdAt: Date.now(),
        })
        .run();
      return id;
    });
    const deleted = await test.call(
      "/cantine/delete-canteen",
      { cantineId: item?._id ?? "" },
      { token: tokens[0] as string },
    );
    expect(deleted.reply.status).toBe("success");
    expect((await menu(0)).some((candidate) => candidate._id === item?._id)).toBe(false);
    const left = test.sandbox.db
      .select()
      .from(canteenUnits)
      .where(eq(canteenUnits.menuId, item?._id ?? ""))
      .all();
    expect(left).toEqual([]);
    const kept = test.sandbox.db
      .select({ id: calendarEvents.id })
      .from(calendarEvents)
      .all()
      .map((row) => row.id);
    expect(kept).toContain(written[0]);
    expect(kept).not.toContain(written[1]);
  });

  it.each([
    ["another school's id", { school: "someone-else" }],
    ["a class of another school", { classrooms: ["not-ours"] }],
    ["a paid meal without price", { price: undefined }],
  ])("refuses %s", async (_case, change) => {
    const before = await menu(0);
    const { reply } = await test.call(
      "/cantine/create-canteen",
      { school: accountId(0), ...lunch(Date.now()), ...change },
      { token: tokens[0] as string },
    );
    expect(reply.status).toBe("error");
    expect(reply.message).toBeTruthy();
    expect(await menu(0)).toEqual(before);
  });

  it.each([
    ["ends before it starts", { endDate: Date.now() - hour }],
    ["lasts more than five hours", { endDate: Date.now() + 5 * hour + 60_000 }],
    ["repeats weekly without a day", { isPeriodic: true }],
  ])("does not take a meal that %s", async (_case, change) => {
    const { status } = await test.call(
      "/cantine/create-canteen",
      { school: accountId(0), ...lunch(Date.now()), startDate: Date.now(), ...change },
      { token: tokens[0] as string },
    );
    expect(status).toBe(400);
  });
});

describe("the class picker", () => {
  it("offers groups to a grouped school and classes to a flat one, found by title", async () => {
    const grouped = await units(0);
    expect(grouped?.classrooms).toBeUndefined();
    expect(grouped?.groups?.length).toBeGreaterThan(0);
    const flat = await units(1);
    expect(flat?.groups).toBeUndefined();
    const titles = flat?.classrooms?.map((unit) => unit.title) ?? [];
    expect(titles.length).toBeGreaterThan(0);

    const word = titles[0]?.split(" ")[0] ?? "";
    const { reply } = await test.call(
      "/classroom/get-classrooms",
      { pagination: { cursor: null, numItems: 20 }, keyword: word.toLowerCase() },
      { token: tokens[1] as string },
    );
    const found = reply.payload?.classrooms?.map((unit) => unit.title) ?? [];
    expect(found.length).toBeGreaterThan(0);
    expect(found.every((title) => title.toLowerCase().includes(word.toLowerCase()))).toBe(true);
  });

  it("pages through every unit once", async () => {
    const all = (await units(0))?.groups?.map((unit) => unit._id) ?? [];
    const seen: string[] = [];
    let cursor: string | null = null;
    do {
      const page: { reply: ReplyOf<"/classroom/get-classrooms"> } = await test.call(
        "/classroom/get-classrooms",
        { pagination: { cursor, numItems: 2 } },
        { token: tokens[0] as string },
      );
      const { reply } = page;
      seen.push(...(reply.payload?.groups?.map((unit) => unit._id) ?? []));
      cursor = reply.payload?.cursor?.groups ?? null;
    } while (cursor !== null);
    expect(seen).toEqual(all);
  });
});
