// @vitest-environment happy-dom
import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { billingEntityOf, resolveSchoolConfig, schoolConfigs, storedSchoolConfig, useSchoolConfig } from ".";

beforeEach(() => {
  window.localStorage.clear();
});

const stored = { ...schoolConfigs.formation, hasCanteen: false };

describe("resolveSchoolConfig", () => {
  it("gives a language school flat classes paid by elements, without a canteen", () => {
    expect(resolveSchoolConfig({ schoolType: "language" })).toMatchObject({
      structure: "flat",
      payment: "elements",
      hasCanteen: false,
    });
    expect(billingEntityOf({ schoolType: "language" })).toBe("classroom");
  });

  it.each([
    ["public", "group"],
    ["university", "group"],
    ["support", "classroom"],
    ["preschool", "group"],
  ])("bills a %s school by %s", (type, entity) => {
    expect(billingEntityOf(type)).toBe(entity);
    expect(billingEntityOf({ schoolType: type })).toBe(entity);
  });

  it.each([
    ["an unknown type without config", { schoolType: "circus" }, schoolConfigs.support],
    ["an unknown type with a stored config", { schoolType: "circus", config: stored }, stored],
    ["a known type over its stored config", { schoolType: "public", config: stored }, schoolConfigs.public],
    ["a damaged stored config", { config: { structure: "round" } }, schoolConfigs.support],
    ["an unknown name", "circus", schoolConfigs.support],
    ["nothing", undefined, schoolConfigs.support],
    ["a list", ["public"], schoolConfigs.support],
  ])("resolves %s", (_case, subject, expected) => {
    expect(resolveSchoolConfig(subject)).toEqual(expected);
  });
});

describe("the stored session's configuration", () => {
  it.each([
    ["no session", null],
    ["a damaged session", "{oops"],
  ])("is the default with %s", (_case, text) => {
    if (text !== null) window.localStorage.setItem("currentAccount", text);
    expect(storedSchoolConfig()).toEqual(schoolConfigs.support);
  });

  it("is the default before mount and the session's after", async () => {
    window.localStorage.setItem("currentAccount", JSON.stringify({ _id: "s", schoolType: "university" }));
    const renders: unknown[] = [];
    await act(async () => {
      renderHook(() => {
        const state = useSchoolConfig();
        renders.push(state);
        return state;
      });
    });
    expect(renders[0]).toEqual({ config: schoolConfigs.support, schoolType: null, isResolved: false });
    expect(renders.at(-1)).toEqual({
      config: schoolConfigs.university,
      schoolType: "university",
      isResolved: true,
    });
  });

  it("reports no type for a session whose type is unknown", async () => {
    window.localStorage.setItem("currentAccount", JSON.stringify({ _id: "s", schoolType: "circus" }));
    const { result } = renderHook(() => useSchoolConfig());
    await act(async () => {});
    expect(result.current).toEqual({ config: schoolConfigs.support, schoolType: null, isResolved: true });
  });
});
