import { describe, expect, it, vi } from "vitest";
import { followEvent } from "./follow-event";
import type { DesktopShell, ShellEvent, Unlisten } from "./shell";

/** A shell whose registration completes or fails only when the test says so. */
function pendingShell() {
  let handler: ((delivery: ShellEvent) => void) | undefined;
  let settle: { resolve: (stop: Unlisten) => void; reject: (reason: unknown) => void } | undefined;
  const unlisten = vi.fn();
  const shell: DesktopShell = {
    invoke: () => Promise.reject(new Error("not used")),
    listen: (_event, onDelivery) => {
      handler = onDelivery;
      return new Promise<Unlisten>((resolve, reject) => {
        settle = { resolve, reject };
      });
    },
  };
  return {
    shell,
    unlisten,
    deliver: (payload: unknown) => handler?.({ event: "net://status", payload }),
    register: async () => {
      settle?.resolve(unlisten);
      await Promise.resolve();
    },
    refuse: async (reason: unknown) => {
      settle?.reject(reason);
      await Promise.resolve();
    },
  };
}

describe("followEvent", () => {
  it("delivers payloads until ended, then unlistens once and drops late deliveries", async () => {
    const fake = pendingShell();
    const payloads: unknown[] = [];
    const end = followEvent(fake.shell, "net://status", (payload) => payloads.push(payload), vi.fn());
    await fake.register();
    fake.deliver({ online: true });
    end();
    end();
    fake.deliver({ online: false });
    expect(payloads).toEqual([{ online: true }]);
    expect(fake.unlisten).toHaveBeenCalledTimes(1);
  });

  it("ends a registration that completes after the subscriber left", async () => {
    const fake = pendingShell();
    const onPayload = vi.fn();
    const end = followEvent(fake.shell, "net://status", onPayload, vi.fn());
    end();
    expect(fake.unlisten).not.toHaveBeenCalled();
    await fake.register();
    expect(fake.unlisten).toHaveBeenCalledTimes(1);
    fake.deliver({ online: true });
    expect(onPayload).not.toHaveBeenCalled();
  });

  it.each([
    ["a native failure text", "event|listen is not granted", "event|listen is not granted"],
    ["an error object", new Error("bridge gone"), "bridge gone"],
  ])("reports a refused registration given %s", async (_kind, reason, shown) => {
    const fake = pendingShell();
    const onFailure = vi.fn();
    followEvent(fake.shell, "net://status", vi.fn(), onFailure);
    await fake.refuse(reason);
    expect(onFailure).toHaveBeenCalledWith(shown);
  });

  it("stays silent about a refusal that comes after the subscriber left", async () => {
    const fake = pendingShell();
    const onFailure = vi.fn();
    followEvent(fake.shell, "net://status", vi.fn(), onFailure)();
    await fake.refuse("too late");
    expect(onFailure).not.toHaveBeenCalled();
  });
});
