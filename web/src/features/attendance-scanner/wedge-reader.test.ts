import { describe, expect, it } from "vitest";
import { createWedgeReader, type WedgeKey } from "./wedge-reader";

type Stroke = string | Partial<WedgeKey>;

/** Feeds keys `gap` ms apart (a stroke may set its own time and modifiers); answers every non-null result. */
function typeKeys(strokes: Stroke[], gap: number, reader = createWedgeReader()) {
  let time = 1_000;
  const delivered: string[] = [];
  for (const stroke of strokes) {
    time += gap;
    const key: WedgeKey = {
      time,
      ctrlKey: false,
      metaKey: false,
      altKey: false,
      ...(typeof stroke === "string" ? { key: stroke } : { key: "", ...stroke }),
    };
    time = key.time;
    const text = reader.feed(key);
    if (text !== null) delivered.push(text);
  }
  return delivered;
}

const keysOf = (text: string) => [...text];

describe("keyboard wedge reader", () => {
  it.each([
    ["six characters 45 ms apart", [...keysOf("AB12CD"), "Enter"], 45, ["AB12CD"]],
    ["the same keys typed by a person", [...keysOf("AB12CD"), "Enter"], 46, []],
    ["five characters", [...keysOf("AB12C"), "Enter"], 10, []],
    [
      "Shift between characters is ignored",
      ["A", "Shift", "b", "Shift", "C", "1", "2", "3", "Enter"],
      10,
      ["AbC123"],
    ],
    ["another named key breaks the run", [...keysOf("AB1"), "Tab", ...keysOf("23"), "Enter"], 10, []],
    [
      "two runs, one after the other",
      [...keysOf("card-one"), "Enter", ...keysOf("card-two"), "Enter"],
      10,
      ["card-one", "card-two"],
    ],
    ["an Enter alone", ["Enter"], 10, []],
  ] as const)("%s", (_, strokes, gap, expected) => {
    expect(typeKeys([...strokes], gap)).toEqual(expected);
  });

  it("never judges the first character of a run by its gap", () => {
    expect(typeKeys([{ key: "Q", time: 90_000 }, ...keysOf("WERTY"), "Enter"], 20)).toEqual(["QWERTY"]);
  });

  it("discards a slow key in the middle of a fast run, and starts afresh after its Enter", () => {
    const reader = createWedgeReader();
    expect(
      typeKeys([...keysOf("ABC"), { key: "D", time: 5_000 }, ...keysOf("EF"), "Enter"], 10, reader),
    ).toEqual([]);
    expect(typeKeys([...keysOf("GHIJKL"), "Enter"], 10, reader)).toEqual(["GHIJKL"]);
  });

  it.each(["ctrlKey", "metaKey", "altKey"] as const)("drops the run when %s is held", (modifier) => {
    // Without the reset, "ABC" and "DEF" would make one six-character scan.
    expect(
      typeKeys([...keysOf("ABC"), { key: "v", [modifier]: true }, ...keysOf("DEF"), "Enter"], 10),
    ).toEqual([]);
  });

  it("empties a run that grows past 512 characters", () => {
    expect(typeKeys([...keysOf("x".repeat(512)), "Enter"], 1)).toEqual(["x".repeat(512)]);
    expect(typeKeys([...keysOf("x".repeat(513)), "Enter"], 1)).toEqual([]);
    expect(typeKeys([...keysOf("x".repeat(518)), "Enter"], 1)).toEqual([]);
  });
});
