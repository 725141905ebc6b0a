import type { CalendarEvent } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { filterEvents, filterItems, noFilters, peopleOf } from "./event-filters";
import { instantOf, moveBody, timesOf, valuesForDay, valuesOfEvent } from "./event-form-values";

const karim = { _id: "t1", name: "Karim", last: "Saidi" };
const events: CalendarEvent[] = [
  {
    _id: "e1",
    type: "session",
    subType: "weekly",
    date: 1,
    description: "Algèbre",
    classroom: { _id: "c1", title: "Maths 3AM", teacher: karim },
  },
  { _id: "e2", type: "mark", date: 2, title: "Devoir", classroom: { _id: "c2", title: "Physique" } },
  { _id: "e3", type: "cantine", date: 3, cantine: { name: "Couscous" } },
  // Karim again, nested deep under the post's creator.
  {
    _id: "e4",
    type: "homework",
    date: 4,
    post: { _id: "p", owner: { _id: "o9", username: "admin" }, createdBy: { extra: { teacher: karim } } },
  } as CalendarEvent,
];
const ids = (list: CalendarEvent[]) => list.map((event) => event._id);

describe("filtering the loaded events", () => {
  it.each([
    ["a search over class titles", "maths", noFilters, ["e1"]],
    ["a search over titles", "DEVOIR", noFilters, ["e2"]],
    [
      "a class, letting events without one through",
      "",
      { ...noFilters, classrooms: ["c2"] },
      ["e2", "e3", "e4"],
    ],
    ["a teacher mentioned at any depth", "", { ...noFilters, people: ["t1"] }, ["e1", "e4"]],
    ["both spellings of the canteen", "", { ...noFilters, types: ["canteen", "mark"] }, ["e2", "e3"]],
    [
      "a sub-type, letting events without one through",
      "",
      { ...noFilters, subTypes: ["daily"] },
      ["e2", "e3", "e4"],
    ],
  ] as const)("by %s", (_, search, filters, expected) => {
    expect(ids(filterEvents(events, search, filters))).toEqual(expected);
  });

  it("offers the items found in the events, each person once under their longest name", () => {
    const items = filterItems(events);
    expect(items.classrooms).toEqual([
      { id: "c1", label: "Maths 3AM" },
      { id: "c2", label: "Physique" },
    ]);
    expect(items.people).toEqual([
      { id: "o9", label: "admin" },
      { id: "t1", label: "Karim Saidi" },
    ]);
    expect(items.types).toEqual(["session", "mark", "canteen", "homework"]);
    expect(
      peopleOf({
        _id: "x",
        type: "session",
        date: 0,
        classroom: { teacher: { _id: "t", profilePicture: "p" } },
      }),
    ).toEqual([]);
  });
});

describe("the event form", () => {
  it.each([
    [{ date: "2026-03-10", startTime: "09:00", endTime: "10:00" }, "ok"],
    [{ date: "2026-03-10", startTime: "10:00", endTime: "10:00" }, "endBeforeStart"],
    [{ date: "2026-02-31", startTime: "09:00", endTime: "10:00" }, "invalid"],
    [{ date: "2026-03-10", startTime: "9:00", endTime: "10:00" }, "invalid"],
  ])("reads %j as %s", (times, outcome) => {
    const result = timesOf({ ...valuesForDay(new Date(2026, 2, 10)), ...times });
    expect("problem" in result ? result.problem : "ok").toBe(outcome);
  });

  it("opens an event without an end at its start, and defaults a day to 09:00-10:00", () => {
    const start = instantOf("2026-03-10", "07:30") as number;
    expect(valuesOfEvent({ _id: "e", type: "session", date: start })).toMatchObject({
      startTime: "07:30",
      endTime: "07:30",
    });
    expect(valuesForDay(new Date(2026, 2, 10))).toMatchObject({
      date: "2026-03-10",
      startTime: "09:00",
      endTime: "10:00",
    });
  });

  it("moves the end with the start and keeps every reference", () => {
    const start = instantOf("2026-03-10", "10:15") as number;
    const end = instantOf("2026-03-10", "11:45") as number;
    const newStart = instantOf("2026-03-12", "10:15") as number;
    const body = moveBody(
      {
        _id: "e",
        type: "mark",
        date: start,
        endTime: end,
        classroom: { _id: "c1" },
        mark: { _id: "m1" },
        classroomStudent: "cs1",
      },
      newStart,
    );
    expect(body.eventData).toMatchObject({
      date: newStart,
      endTime: instantOf("2026-03-12", "11:45"),
      status: "updated",
      description: "",
      classroom: "c1",
      mark: "m1",
      receipt: null,
      classroomStudent: "cs1",
    });
  });
});
