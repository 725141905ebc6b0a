import { describe, expect, it } from "vitest";
import { eligibilityOf } from "./eligibility";

describe("removal check replies", () => {
  it.each([
    ["a payload that is the boolean true", { status: "success", payload: true }, true, ""],
    [
      "canFire false with a message",
      { status: "success", payload: { canFire: false, message: "The student has unpaid sessions" } },
      false,
      "The student has unpaid sessions",
    ],
    [
      "the first boolean field decides",
      { payload: { allowed: "yes", canDelete: true, eligible: false } },
      true,
      "",
    ],
    ["a data field in place of the payload", { data: { isAllowed: true }, message: "Fine" }, true, "Fine"],
    ["a bare reply", { canProceed: true }, true, ""],
    ["no boolean at all", { status: "success", payload: { allowed: "true" } }, false, ""],
    ["nothing", undefined, false, ""],
  ])("%s", (_case, reply, allowed, message) => {
    expect(eligibilityOf(reply)).toMatchObject({ allowed, message });
  });

  it("keeps the payload for the page", () => {
    expect(eligibilityOf({ status: "success", payload: { allowed: true, studentId: "s1" } }).payload).toEqual(
      {
        allowed: true,
        studentId: "s1",
      },
    );
    expect(eligibilityOf(null).payload).toEqual({});
  });
});
