import type { Notification, ReplyOf } from "@kelto/contract";
import { and, desc, eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { notifications } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let schoolId: string;
beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  schoolId = test.schoolId(0);
});
afterAll(() => test.close());

type NotificationPage = NonNullable<ReplyOf<"/common/get-notifications">["payload"]>;

async function onePage(
  filter: Notification["type"] | "",
  keyword: string,
  numItems: number,
  cursor: string | null,
  asToken: string,
): Promise<NotificationPage> {
  const { reply } = await test.call(
    "/common/get-notifications",
    { filter, keyword, pagination: { numItems, cursor } },
    { token: asToken },
  );
  expect(reply.status).toBe("success");
  if (reply.payload === undefined) throw new Error("no payload");
  return reply.payload;
}

/** Every page of the list, following the cursors. */
async function allPages(
  filter: Notification["type"] | "",
  keyword: string,
  numItems: number,
  asToken = token,
): Promise<Notification[][]> {
  const pages: Notification[][] = [];
  let cursor: string | null = null;
  for (let guard = 0; guard < 50; guard++) {
    const payload = await onePage(filter, keyword, numItems, cursor, asToken);
    pages.push(payload.notifications);
    if (payload.isDone) {
      expect(payload.cursor).toBeNull();
      return pages;
    }
    expect(payload.notifications).toHaveLength(numItems);
    cursor = payload.cursor;
  }
  throw new Error("the pages never end");
}

describe("/common/get-notifications", () => {
  it("pages through the school's notifications newest first, each once", async () => {
    const stored = test.sandbox.db
      .select({ id: notifications.id })
      .from(notifications)
      .where(eq(notifications.schoolId, schoolId))
      .orderBy(desc(notifications.createdAt), desc(notifications.id))
      .all()
      .map((row) => row.id);
    expect(stored.length).toBeGreaterThan(12);
    const pages = await allPages("", "", 5);
    expect(pages.flat().map((item) => item._id)).toEqual(stored);
    const times = pages.flat().map((item) => item._creationTime);
    expect([...times].sort((a, b) => b - a)).toEqual(times);
  });

  it("ends on a full last page without an empty extra one", async () => {
    const total = (await allPages("", "", 100)).flat().length;
    const pages = await allPages("", "", total);
    expect(pages).toHaveLength(1);
  });

  it("keeps to one type, and finds words in any language", async () => {
    const payments = (await allPages("payment", "", 2)).flat();
    expect(payments.length).toBeGreaterThan(0);
    expect(payments.every((item) => item.type === "payment")).toBe(true);
    const sample = payments[0];
    expect(sample?.content.title).toEqual({
      en: "Payment received",
      fr: "Paiement reçu",
      ar: "تم استلام دفعة",
    });
    expect(sample?.payload).toHaveProperty("receipt._id");
    for (const keyword of ["paiement reçu", "استلام", "PAYMENT"]) {
      const found = (await allPages("", keyword, 10)).flat();
      expect(found.map((item) => item._id).sort(), keyword).toEqual(payments.map((item) => item._id).sort());
    }
    // A percent sign is looked for as itself, not as a wildcard, and the stored form is not searched.
    for (const keyword of ["%", '{"en"', "title"]) {
      expect((await allPages("", keyword, 10)).flat(), keyword).toEqual([]);
    }
  });

  it("tells where the school stopped reading, and which are unread", async () => {
    const { reply } = await test.call(
      "/common/get-notifications",
      { filter: "", keyword: "", pagination: { numItems: 50, cursor: null } },
      { token },
    );
    const lastReadAt = reply.payload?.lastRead.lastReadAt ?? 0;
    const list = reply.payload?.notifications ?? [];
    expect(list.some((item) => item.isRead) && list.some((item) => !item.isRead)).toBe(true);
    expect(list.every((item) => item.isRead === item._creationTime <= lastReadAt)).toBe(true);
  });

  it("shows another school only its own notifications", async () => {
    const otherToken = await test.signIn(3);
    const theirs = (await allPages("", "", 10, otherToken)).flat();
    expect(theirs.length).toBeGreaterThan(0);
    const ours = test.sandbox.db
      .select({ id: notifications.id })
      .from(notifications)
      .where(and(eq(notifications.schoolId, schoolId)))
      .all()
      .map((row) => row.id);
    expect(theirs.filter((item) => ours.includes(item._id))).toEqual([]);
  });

  it("refuses a cursor it did not give and a filter it does not know", async () => {
    const bad = await test.call(
      "/common/get-notifications",
      { filter: "", keyword: "", pagination: { numItems: 5, cursor: "not-a-cursor" } },
      { token, locale: "fr" },
    );
    expect(bad.reply).toMatchObject({ status: "error", message: expect.stringContaining("première page") });
    const unknown = await test.call(
      "/common/get-notifications",
      // @ts-expect-error: no such type
      { filter: "gossip", keyword: "", pagination: { numItems: 5, cursor: null } },
      { token },
    );
    expect(unknown.status).toBe(400);
  });
});
