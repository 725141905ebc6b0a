import { describe, expect, it } from "vitest";
import { resolveSchoolConfig } from "@/lib/school-config";
import { schoolTypes } from "@/lib/school-config/types";
import { visibleNavigation } from "./navigation";

function entries(account: { userType?: string; schoolType?: string } | null) {
  return visibleNavigation(account, resolveSchoolConfig(account ?? undefined)).flatMap((group) =>
    group.items.map((item) => item.id),
  );
}

describe("sidebar navigation", () => {
  it("gives a language school no canteen", () => {
    expect(entries({ userType: "school", schoolType: "language" })).toEqual([
      "dashboard",
      "classes",
      "payments",
      "calendar",
      "inbox",
      "students",
      "parents",
      "teachers",
      "staff",
      "settings",
      "support",
      "feedback",
    ]);
  });

  it.each(schoolTypes)("shows Payments to a %s school", (schoolType) => {
    expect(entries({ userType: "school", schoolType })).toContain("payments");
  });

  it("gives the canteen to the types that have one", () => {
    const withCanteen = schoolTypes.filter((schoolType) =>
      entries({ userType: "school", schoolType }).includes("canteen"),
    );
    expect(withCanteen.sort()).toEqual(["formation", "preschool", "private", "private-university", "public"]);
  });

  it.each([["student"], ["parent"], ["admin"], ["visitor"]])("shows a %s account nothing", (userType) => {
    expect(entries({ userType, schoolType: "support" })).toEqual([]);
  });

  it("shows nothing without a session, and a teacher every entry of its role", () => {
    expect(entries(null)).toEqual([]);
    expect(entries({ userType: "teacher", schoolType: "language" })).toContain("canteen");
  });

  it("keeps the support and feedback actions in the footer group", () => {
    const groups = visibleNavigation({ userType: "school" }, resolveSchoolConfig("support"));
    expect(groups.map((group) => [group.label, group.placement])).toEqual([
      ["management", "body"],
      ["Users & staff", "body"],
      ["tools & control", "body"],
      ["Support & feedback", "footer"],
    ]);
  });
});
