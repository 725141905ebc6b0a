import { describe, expect, it } from "vitest";
import type { InboxMessage } from "./inbox-records";
import { messageAge, showsTime, startsDay } from "./message-times";

const second = 1000;
const minute = 60 * second;
const hour = 60 * minute;
const day = 24 * hour;
const now = new Date(2026, 11, 31, 12, 0).getTime();

describe("age of the last message", () => {
  it.each([
    [30 * second, { unit: "now" }],
    [90 * second, { unit: "minutes", count: 1 }],
    [59 * minute, { unit: "minutes", count: 59 }],
    [60 * minute, { unit: "hours", count: 1 }],
    [25 * hour, { unit: "days", count: 1 }],
    [6 * day + 23 * hour, { unit: "days", count: 6 }],
    [8 * day, { unit: "date" }],
  ])("%i ms ago is %o", (elapsed, age) => {
    expect(messageAge(now - elapsed, now)).toEqual(age);
  });
});

function message(owner: string, at: Date): InboxMessage {
  return {
    _id: `${owner}${at.getTime()}`,
    owner,
    content: "",
    attachment: [],
    relationship: "c",
    _creationTime: at.getTime(),
  };
}

describe("times and date lines", () => {
  const messages = [
    message("a", new Date(2026, 11, 30, 23, 58, 10)),
    message("a", new Date(2026, 11, 30, 23, 58, 40)),
    message("b", new Date(2026, 11, 30, 23, 58, 50)),
    message("b", new Date(2026, 11, 31, 0, 1)),
    message("b", new Date(2026, 11, 31, 0, 2)),
  ];

  it("shows a time where the sender or the minute changes, and under the last message", () => {
    expect(messages.map((_, index) => showsTime(messages, index))).toEqual([false, true, true, true, true]);
  });

  it("starts a date line at the first message of each day", () => {
    expect(messages.map((_, index) => startsDay(messages, index))).toEqual([true, false, false, true, false]);
  });
});
