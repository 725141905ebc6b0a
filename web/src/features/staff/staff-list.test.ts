import { describe, expect, it } from "vitest";
import { amountText, staffPageBody } from "./staff-list";

const request = { cursor: "c2", pageSize: 20, search: "nadia" };

describe("a staff page read", () => {
  it("sends the chosen role and status, and no salary type when none is chosen", () => {
    expect(
      staffPageBody({
        ...request,
        filters: { role: ["it_support"], paymentStatus: ["debt"], salaryType: [] },
      }),
    ).toEqual({
      pagination: { cursor: "c2", numItems: 20 },
      filters: { keyword: "nadia", paymentStatus: ["debt"], role: ["it_support"] },
    });
  });

  it("drops values the platform would refuse", () => {
    expect(staffPageBody({ ...request, filters: { role: ["wizard"] } }).filters).toEqual({
      keyword: "nadia",
    });
  });
});

describe("amounts in the staff list", () => {
  it.each([
    [0, "—"],
    [null, "—"],
    [undefined, "—"],
  ])("shows %s as a dash", (amount, text) => {
    expect(amountText(amount, "en", "DA")).toBe(text);
  });

  it("shows an amount with its currency", () => {
    expect(amountText(45000, "en", "DA")).toBe("45,000 DA");
  });
});
