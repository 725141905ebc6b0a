import { describe, expect, it } from "vitest";
import { schoolTypeKey } from "./branch-types";
import { branchesPageBody } from "./branches-list";

const request = { cursor: null, pageSize: 50, search: "" };

describe("branch list reads", () => {
  it("sends a ticked Private University as private_university, and no types when none is ticked", () => {
    expect(branchesPageBody({ ...request, filters: { schoolType: ["private_university"] } })).toEqual({
      pagination: { cursor: null, numItems: 50 },
      filters: { keyword: "", schoolType: ["private_university"] },
    });
    expect(branchesPageBody({ ...request, filters: { schoolType: [] } }).filters).toEqual({ keyword: "" });
  });

  it.each([
    ["private-university", "private_university"],
    ["preschool", "preschool"],
    ["boarding", null],
  ])("labels the school type %s with the key %s", (type, key) => {
    expect(schoolTypeKey(type)).toBe(key);
  });
});
