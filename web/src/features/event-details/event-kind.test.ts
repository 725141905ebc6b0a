import type { CalendarEvent } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import {
  attendanceClassroomId,
  chipTitle,
  dialogTitle,
  eventKind,
  isCancelled,
  normaliseWord,
  ownerLine,
  secondLabel,
  timeLabel,
} from "./event-kind";

const at = (hours: number, minutes = 0) => new Date(2026, 2, 10, hours, minutes).getTime();
const event = (fields: Partial<CalendarEvent>): CalendarEvent => ({
  _id: "e",
  type: "session",
  date: at(10, 15),
  ...fields,
});

describe("how an event is shown", () => {
  it.each([
    [
      "a day-based session",
      event({ isDayBased: true, classroom: { title: "3AM A" } }),
      { kind: "dayBased", chip: "3AM A", second: { word: "daily" }, time: { allDay: true } },
    ],
    [
      "a session without a class, teacher or end",
      event({ description: "Rattrapage" }),
      { kind: "session", chip: "Rattrapage", second: { word: "session" }, time: { text: "10:15" } },
    ],
    [
      "a session with its end",
      event({ title: " ", classroom: { title: "Maths" }, subType: "weekly", endTime: at(11, 45) }),
      { kind: "session", chip: "Maths", second: { subType: "weekly" }, time: { text: "10:15 – 11:45" } },
    ],
    [
      "an exam",
      event({ type: "mark", mark: { title: "Devoir 1", type: "test" } }),
      { kind: "mark", chip: "Devoir 1", second: { subType: "test" }, time: { text: "10:15" } },
    ],
    [
      "a payment",
      event({ type: "payment", receipt: { value: 4500 } }),
      { kind: "payment", chip: "4500", second: { word: "payment" }, time: { text: "10:15" } },
    ],
    [
      "a homework, at its deadline",
      event({ type: "homework", post: { deadline: at(23, 59) } }),
      { kind: "homework", chip: null, second: { word: "homework" }, time: { text: "23:59" } },
    ],
    [
      "a meal spelt either way",
      event({ type: "cantine", cantine: { name: "Couscous", type: "lunch" }, endTime: at(13) }),
      { kind: "canteen", chip: "Couscous", second: { subType: "lunch" }, time: { text: "10:15 – 13:00" } },
    ],
    [
      "an unknown type",
      event({ type: "assembly", endTime: at(12) }),
      { kind: "other", chip: null, second: { word: "custom" }, time: { text: "10:15" } },
    ],
  ] as const)("%s", (_, given, expected) => {
    expect({
      kind: eventKind(given),
      chip: chipTitle(given),
      second: secondLabel(given),
      time: timeLabel(given),
    }).toEqual(expected);
  });

  it("titles the dialog by the description for an unknown type, which the chip would title first", () => {
    const assembly = event({ type: "assembly", title: "Assemblée", description: "Réunion des parents" });
    expect(chipTitle(assembly)).toBe("Assemblée");
    expect(dialogTitle(assembly)).toBe("Réunion des parents");
  });

  it.each([
    ["Weekly", "weekly"],
    [" Make-up ", "make_up"],
    ["TP  noté", "tp_not"],
    ["semi - annual", "semi_annual"],
  ])("normalises the word %j to %j", (word, key) => {
    expect(normaliseWord(word)).toBe(key);
  });

  it("names the owner: a person, or a receipt's amount; none for an exam", () => {
    expect(ownerLine(event({ classroom: { owner: { name: "Karim", last: "Saidi" } } }))).toEqual({
      name: "Karim Saidi",
    });
    expect(ownerLine(event({ type: "semester", group: { owner: { name: "École" } } }))).toEqual({
      name: "École",
    });
    expect(ownerLine(event({ type: "payment", receipt: { value: 0 } }))).toEqual({ amount: 0 });
    expect(ownerLine(event({ type: "mark", classroom: { owner: { name: "Karim" } } }))).toBeNull();
    expect(ownerLine(event({}))).toBeNull();
  });

  it("reads both spellings of a cancellation and finds an exam's class through its mark", () => {
    expect([isCancelled(event({ status: "canceled" })), isCancelled(event({ status: "cancelled" }))]).toEqual(
      [true, true],
    );
    expect(isCancelled(event({ status: "updated" }))).toBe(false);
    expect(
      attendanceClassroomId(event({ type: "mark", mark: { classroom: "c9" }, classroom: { _id: "c1" } })),
    ).toBe("c9");
    expect(attendanceClassroomId(event({ type: "mark", mark: { classroom: { _id: "c8" } } }))).toBe("c8");
    expect(attendanceClassroomId(event({}))).toBeNull();
  });
});
