import { describe, expect, it } from "vitest";
import { parentRecordOf } from "./parent-profile";
import { parentsPageBody } from "./parents-list";

describe("parent list reads", () => {
  it("sends the chosen relations only when there are some", () => {
    const base = { cursor: "c1", pageSize: 15, search: "benali" };
    expect(parentsPageBody({ ...base, filters: { relation: ["mother", "guardian"] } })).toEqual({
      pagination: { cursor: "c1", numItems: 15 },
      filters: { keyword: "benali", parentalRelation: ["mother", "guardian"] },
    });
    expect(parentsPageBody({ ...base, filters: {} }).filters).toEqual({ keyword: "benali" });
  });
});

describe("the parent profile's record", () => {
  it("is had only from a reply that holds a parent", () => {
    expect(parentRecordOf({ status: "success", payload: { students: [] } })).toBeUndefined();
    expect(parentRecordOf(null)).toBeUndefined();
    expect(
      parentRecordOf({
        status: "success",
        payload: { parent: { _id: "p1", name: "Samia", last: "Haddad" } },
      }),
    ).toEqual({ parent: { _id: "p1", name: "Samia", last: "Haddad" }, cardKey: undefined, students: [] });
  });
});
