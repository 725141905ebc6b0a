import { describe, expect, it } from "vitest";
import { type Alert, alert, onAlert } from "./alerts";

describe("alerts", () => {
  it("keeps alerts raised before the toast host listens, the newest ten, and hands them over once", () => {
    for (let index = 0; index < 12; index++) alert({ status: "error", message: `early ${index}` });
    const first: Alert[] = [];
    const stop = onAlert((shown) => first.push(shown));
    expect(first.map((shown) => shown.message)).toEqual(
      Array.from({ length: 10 }, (_, index) => `early ${index + 2}`),
    );
    alert({ status: "success", message: "live" });
    expect(first.at(-1)?.message).toBe("live");
    stop();

    const second: Alert[] = [];
    onAlert((shown) => second.push(shown))();
    expect(second).toEqual([]);
  });
});
