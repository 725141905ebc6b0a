import { describe, expect, it } from "vitest";
import {
  emptyForm,
  filterItems,
  formErrors,
  formOf,
  menuItemData,
  withIngredient,
  withPeriodic,
} from "./menu-form";

const now = new Date(2026, 11, 30, 10, 42).getTime();
const form = { ...emptyForm(now), name: "Chorba" };

describe("the menu item form", () => {
  it.each([
    ["12:00", "17:00", {}],
    ["12:00", "17:30", { endTime: "tooLong" }],
    ["12:00", "12:00", { endTime: "endAfterStart" }],
    ["13:00", "12:30", { endTime: "endAfterStart" }],
    ["", "09:00", { endTime: "endAfterStart" }],
  ])("from %s to %s gives %j", (startTime, endTime, errors) => {
    expect(formErrors({ ...form, startTime, endTime })).toEqual(errors);
  });

  it("needs a name that is more than blanks", () => {
    expect(formErrors({ ...form, name: "   " })).toEqual({ name: "nameRequired" });
  });

  it("sends a weekly breakfast on Wednesday on today's date at the chosen times", () => {
    const weekly = withPeriodic(
      { ...form, type: "breakfast", startTime: "07:15", endTime: "08:00", dayOfWeek: 3 },
      true,
      now,
    );
    expect(menuItemData(weekly)).toMatchObject({
      type: "breakfast",
      isPeriodic: true,
      dayOfWeek: 3,
      startDate: new Date(2026, 11, 30, 7, 15).getTime(),
      endDate: new Date(2026, 11, 30, 8, 0).getTime(),
    });
  });

  it("sends a free one-time meal without price or weekday, and a paid one with its price", () => {
    const free = menuItemData({ ...form, isPaid: false, price: 300, dayOfWeek: 4 });
    expect(free).not.toHaveProperty("price");
    expect(free).not.toHaveProperty("dayOfWeek");
    expect(menuItemData({ ...form, isPaid: true, price: 300 }).price).toBe(300);
  });

  it("turns weekly on at today's midnight and off at the present moment", () => {
    expect(withPeriodic(form, true, now).day).toBe(new Date(2026, 11, 30).getTime());
    expect(withPeriodic(form, false, now).day).toBe(now);
  });

  it("opens a stored item with its times, classes and an end of 09:00 when it has none", () => {
    const item = {
      _id: "m1",
      name: "Loubia",
      type: "lunch" as const,
      ingredients: ["haricots"],
      isPaid: false,
      classrooms: [{ _id: "g1", title: "1AM" }],
      isPeriodic: false,
      startDate: new Date(2027, 0, 4, 12, 30).getTime(),
      endDate: new Date(2027, 0, 4, 13, 45).getTime(),
    };
    expect(formOf(item)).toMatchObject({
      startTime: "12:30",
      endTime: "13:45",
      classrooms: ["g1"],
      price: 0,
    });
    expect(formOf({ ...item, endDate: 0 }).endTime).toBe("09:00");
    expect(menuItemData(formOf(item))).toMatchObject({ startDate: item.startDate, endDate: item.endDate });
  });

  it("adds typed ingredients trimmed and ignores blank ones", () => {
    expect(withIngredient(["sel"], "  pois chiches ")).toEqual(["sel", "pois chiches"]);
    expect(withIngredient(["sel"], "   ")).toEqual(["sel"]);
  });
});

describe("the list's filters", () => {
  const item = (name: string, type: "lunch" | "snack") => ({
    _id: name,
    name,
    type,
    ingredients: [],
    isPaid: false,
    classrooms: [],
    isPeriodic: false,
    startDate: 0,
    endDate: 1,
  });
  const items = [item("Couscous", "lunch"), item("Mhajeb", "snack"), item("Couscous sucré", "snack")];

  it.each([
    ["", "all", ["Couscous", "Mhajeb", "Couscous sucré"]],
    ["cous", "all", ["Couscous", "Couscous sucré"]],
    ["COUS", "snack", ["Couscous sucré"]],
    ["", "lunch", ["Couscous"]],
    ["pizza", "all", []],
  ] as const)("%j of type %s keep %j", (search, type, names) => {
    expect(filterItems(items, search, type).map((found) => found.name)).toEqual(names);
  });
});
