import { describe, expect, it } from "vitest";
import { finger, placedAgain } from "../../tests/fingers";
import { matchScore } from "./matcher";
import { encodeTemplate, parseTemplate } from "./template";

describe("the template text", () => {
  it("reads one view of one minutia as the desktop program writes it", () => {
    expect(parseTemplate("AQAAAAEAAAAKAAAAFAAAAFoAAAA=")).toEqual([[{ x: 10, y: 20, theta: 90 }]]);
  });

  it("round-trips several views", () => {
    const views = [finger(1, 3), finger(2, 5)];
    expect(parseTemplate(encodeTemplate(views))).toEqual(views);
  });

  const one = Buffer.from("AQAAAAEAAAAKAAAAFAAAAFoAAAA=", "base64");
  const withTheta = (theta: number) => {
    const bytes = Buffer.from(one);
    bytes.writeInt32LE(theta, 16);
    return bytes.toString("base64");
  };
  it.each([
    ["an empty text", ""],
    ["text that is not Base64", "not a template!"],
    ["a view cut short", one.subarray(0, 16).toString("base64")],
    ["bytes after the last view", Buffer.concat([one, Buffer.from([0])]).toString("base64")],
    ["no views", Buffer.alloc(4).toString("base64")],
    ["a view of no minutiae", Buffer.from([1, 0, 0, 0, 0, 0, 0, 0]).toString("base64")],
    ["a direction of 360 degrees", withTheta(360)],
    ["a negative direction", withTheta(-1)],
  ])("refuses %s", (_case, text) => {
    expect(parseTemplate(text)).toBeUndefined();
  });
});

describe("matching", () => {
  const enrolled = [finger(7), placedAgain(finger(7), { rotation: 4, shift: [3, -2], seed: 70 })];

  it.each([
    { rotation: 0, shift: [0, 0] as [number, number] },
    { rotation: 25, shift: [30, -20] as [number, number] },
    { rotation: -40, shift: [-45, 35] as [number, number] },
    { rotation: 170, shift: [10, 60] as [number, number] },
  ])("finds the same finger turned $rotation° and shifted by $shift", ({ rotation, shift }) => {
    const probe = placedAgain(finger(7), { rotation, shift, seed: 71 + rotation });
    expect(matchScore([probe], enrolled)).toBeGreaterThanOrEqual(20);
  });

  it("refuses other fingers, whichever way they lie", () => {
    for (let seed = 100; seed < 130; seed++) {
      const probe = placedAgain(finger(seed), { rotation: seed * 11, shift: [5, 5], seed });
      expect(matchScore([probe], enrolled), `finger ${seed}`).toBe(0);
    }
  });

  it("does not pair a minutia twice, so one repeated minutia is no match", () => {
    const repeated = Array.from({ length: 30 }, () => ({ x: 100, y: 100, theta: 45 }));
    expect(matchScore([repeated], [[{ x: 100, y: 100, theta: 45 }, ...finger(3, 20)]])).toBe(0);
  });
});
