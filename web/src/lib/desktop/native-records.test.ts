import { describe, expect, it } from "vitest";
import { readHardwareCapabilities } from "./hardware-capabilities";
import { readNetStatus } from "./net-status";

describe("readHardwareCapabilities", () => {
  it("counts a capability only when the program says true", () => {
    expect(
      readHardwareCapabilities({ qrScanner: true, fingerprint: "true", cardReader: 1, extra: true }),
    ).toEqual({ qrScanner: true, fingerprint: false, cardReader: false, labelPrinter: false });
  });

  it.each([null, "yes", [true], 3])("refuses the reply %j", (reply) => {
    expect(() => readHardwareCapabilities(reply)).toThrow("unexpected reply to hardware_capabilities");
  });
});

describe("readNetStatus", () => {
  const monitorRecord = {
    online: false,
    apiReachable: false,
    endpoint: "https://api.kelto.localhost/health",
    checkedAt: 1_767_000_000_000,
    latencyMs: null,
    error: "could not connect",
  };

  it("keeps the monitor's record as sent", () => {
    expect(readNetStatus(monitorRecord)).toEqual(monitorRecord);
  });

  it("fills what a sparse record leaves out", () => {
    expect(readNetStatus({ online: true, checkedAt: 5 })).toEqual({
      online: true,
      apiReachable: false,
      endpoint: "",
      checkedAt: 5,
      latencyMs: null,
      error: null,
    });
  });

  it.each([
    ["no record", null],
    ["no verdict", { checkedAt: 5 }],
    ["a verdict in words", { online: "true", checkedAt: 5 }],
    ["no time of check", { online: true }],
    ["a time that is no number", { online: true, checkedAt: Number.NaN }],
  ])("reads %s as no status", (_case, payload) => {
    expect(readNetStatus(payload)).toBeUndefined();
  });
});
