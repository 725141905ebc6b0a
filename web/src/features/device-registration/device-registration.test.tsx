// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DesktopShell } from "@/lib/desktop/shell";
import { createQueryClient } from "@/lib/request";
import { patternUuid } from "./device-identity";
import { DeviceRegistration } from "./device-registration";
import { applicationServerKey, base64UrlBytes, type PushEnvironment, webPushToken } from "./web-push";

function installShell(fetch: NonNullable<DesktopShell["fetch"]>) {
  const shell: DesktopShell = { invoke: vi.fn(), listen: vi.fn(), fetch };
  Object.defineProperty(window, "__KELTO__", { value: shell, configurable: true });
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  Reflect.deleteProperty(window, "__KELTO__");
});

describe("device registration in the desktop program", () => {
  it("sends the desktop marker, the version as a number and the same device id at every start", async () => {
    const fetch = vi.fn(async () => Response.json({ status: "success", payload: {} }));
    installShell(fetch);
    const onVersionCheck = vi.fn();
    for (let start = 0; start < 2; start += 1) {
      const view = render(
        <QueryClientProvider client={createQueryClient()}>
          <DeviceRegistration locale="ar" onVersionCheck={onVersionCheck} />
        </QueryClientProvider>,
      );
      await waitFor(() => expect(onVersionCheck).toHaveBeenCalledTimes(start + 1));
      view.unmount();
    }
    const bodies = fetch.mock.calls.map((call) => {
      const [url, init] = call as unknown as [string, RequestInit];
      expect(url).toMatch(/\/common\/register-device-token$/);
      return JSON.parse(String(init.body));
    });
    expect(bodies).toHaveLength(2);
    expect(bodies[0]).toMatchObject({
      deviceToken: { error: "desktop-no-push" },
      platform: "desktop",
      lang: "ar",
      appVersion: 2_002_008,
    });
    expect(bodies[0].device.deviceId).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(bodies[1].device.deviceId).toBe(bodies[0].device.deviceId);
    expect(localStorage.getItem("deviceToken")).toBe("desktop-no-push");
    expect(onVersionCheck).toHaveBeenCalledWith(null);
  });
});

describe("web push", () => {
  const quiet = { warn: vi.fn(), log: vi.fn(), error: vi.fn() };
  const granted = { permission: "granted" as NotificationPermission, requestPermission: vi.fn() };

  it.each<[string, Partial<PushEnvironment>, string]>([
    ["without notifications", { notification: undefined }, "web-no-push"],
    [
      "when permission is refused",
      { notification: { permission: "default", requestPermission: vi.fn(async () => "denied" as const) } },
      "web-no-permission",
    ],
    [
      "when asking throws",
      {
        notification: {
          permission: "default",
          requestPermission: vi.fn(() => {
            throw new Error("blocked");
          }),
        },
      },
      "web-no-permission",
    ],
    [
      "when the page has no /sw.js",
      {
        serviceWorker: {
          register: vi.fn(async () => Promise.reject(new TypeError("404"))),
          ready: new Promise(() => {}),
        },
      },
      "web-push-error",
    ],
    [
      "when the worker has no push manager",
      {
        serviceWorker: {
          register: vi.fn(async () => ({}) as ServiceWorkerRegistration),
          ready: Promise.resolve({} as ServiceWorkerRegistration),
        },
      },
      "web-no-push-manager",
    ],
  ])("ends in a marker %s", async (_case, overrides, marker) => {
    const environment: PushEnvironment = {
      notification: granted,
      serviceWorker: { register: vi.fn(), ready: new Promise(() => {}) },
      userAgent: "Mozilla/5.0 Chrome/120",
      log: quiet,
      ...overrides,
    };
    expect(await webPushToken(environment)).toEqual({ marker });
  });

  it("decodes the 87-character key to 65 bytes and makes version-4 ids without crypto", () => {
    expect(base64UrlBytes(applicationServerKey)).toHaveLength(65);
    const values = [0, 0.99, 0.5, 0.25];
    let index = 0;
    const uuid = patternUuid(() => values[index++ % values.length] ?? 0);
    expect(uuid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });
});
