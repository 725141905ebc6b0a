import { describe, expect, it } from "vitest";
import { readNotificationRows } from "./notification-rows";

function notification(index: number, fields: Record<string, unknown> = {}) {
  return {
    _id: `n${index}`,
    type: "post",
    isRead: true,
    _creationTime: 1_767_000_000_000 + index,
    content: { title: { en: `Title ${index}`, ar: `عنوان ${index}` }, body: { en: `Body ${index}` } },
    ...fields,
  };
}

describe("bell rows", () => {
  it("shows at most five even when the server sends more", () => {
    const notifications = Array.from({ length: 8 }, (_, index) => notification(index));
    const rows = readNotificationRows({ notifications }, "en", 5);
    expect(rows.map((row) => row.id)).toEqual(["n0", "n1", "n2", "n3", "n4"]);
  });

  it("takes the texts in the locale, else in English", () => {
    const [row] = readNotificationRows({ notifications: [notification(1)] }, "ar");
    expect(row).toMatchObject({ title: "عنوان 1", body: "Body 1", tone: "information", isRead: true });
  });

  it("is unread only when the server says so, and survives missing fields", () => {
    const rows = readNotificationRows(
      { notifications: [{ isRead: false }, null, { type: "strange", content: "?" }] },
      "fr",
    );
    expect(rows).toEqual([
      expect.objectContaining({ id: "row-0", isRead: false, title: "", createdAt: null, tone: "neutral" }),
      expect.objectContaining({ id: "row-2", isRead: true, type: "strange", tone: "neutral" }),
    ]);
  });

  it.each([undefined, null, {}, { notifications: "none" }])("reads %j as no rows", (payload) => {
    expect(readNotificationRows(payload, "en")).toEqual([]);
  });
});
