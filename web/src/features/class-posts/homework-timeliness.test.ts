import { describe, expect, it } from "vitest";
import { timeliness } from "./homework-submissions-drawer";

const deadline = new Date(2026, 11, 24, 9, 0).getTime();

describe("a submission against its deadline", () => {
  it.each([
    ["after the deadline", { createdAt: deadline + 1 }, deadline, "overdue"],
    ["at the deadline", { createdAt: deadline }, deadline, "onTime"],
    [
      "by its creation time when createdAt is missing",
      { _creationTime: deadline + 60_000 },
      deadline,
      "overdue",
    ],
    ["with no deadline", { createdAt: deadline + 1 }, null, null],
    ["with no time of its own", {}, deadline, null],
  ])("%s", (_case, times, due, expected) => {
    expect(timeliness({ _id: "s1", ...times }, due)).toBe(expected);
  });
});
