import { readFileSync } from "node:fs";
import { join } from "node:path";
import { beforeEach, describe, expect, it, vi } from "vitest";

// The worker is a plain script in public/; it runs here against a stand-in for its global scope.
const source = readFileSync(join(import.meta.dirname, "../../public/sw.js"), "utf8");

type Listener = (event: Record<string, unknown>) => void;
let listeners: Record<string, Listener>;
let scope: {
  addEventListener: (type: string, listener: Listener) => void;
  registration: { showNotification: ReturnType<typeof vi.fn> };
  clients: { matchAll: ReturnType<typeof vi.fn>; openWindow?: ReturnType<typeof vi.fn> };
};

beforeEach(() => {
  listeners = {};
  scope = {
    addEventListener: (type, listener) => {
      listeners[type] = listener;
    },
    registration: { showNotification: vi.fn(async () => undefined) },
    clients: { matchAll: vi.fn(async () => []), openWindow: vi.fn(async () => undefined) },
  };
  new Function("self", source)(scope);
});

async function push(data: { json(): unknown; text(): string } | null) {
  let waited: Promise<unknown> = Promise.resolve();
  listeners.push?.({ data, waitUntil: (promise: Promise<unknown>) => (waited = promise) });
  await waited;
  return scope.registration.showNotification.mock.calls[0];
}

const dataOf = (text: string) => ({ json: () => JSON.parse(text), text: () => text });

describe("the service worker", () => {
  it.each([
    [
      "no data",
      null,
      ["Kelto", { body: "", icon: "/favicon-32x32.png", badge: "/favicon-16x16.png", data: { url: "/" } }],
    ],
    ["plain text", dataOf("Paiement reçu"), ["Kelto", expect.objectContaining({ body: "Paiement reçu" })]],
    [
      "a message",
      dataOf('{"title":"Absence","body":"Amina","url":"/fr/u/inbox/"}'),
      ["Absence", expect.objectContaining({ body: "Amina", data: { url: "/fr/u/inbox/" } })],
    ],
  ])("shows a push with %s", async (_case, data, shown) => {
    expect(await push(data)).toEqual(shown);
  });

  it("focuses a window showing the address, else opens one", async () => {
    const focus = vi.fn();
    const click = async (url: string | undefined) => {
      let waited: Promise<unknown> = Promise.resolve();
      listeners.notificationclick?.({
        notification: { close: vi.fn(), data: url === undefined ? undefined : { url } },
        waitUntil: (promise: Promise<unknown>) => (waited = promise),
      });
      await waited;
    };
    scope.clients.matchAll.mockResolvedValue([{ url: "https://kelto.app/fr/u/inbox/", focus }]);
    await click("/fr/u/inbox/");
    expect(focus).toHaveBeenCalledOnce();
    scope.clients.matchAll.mockResolvedValue([]);
    await click(undefined);
    expect(scope.clients.openWindow).toHaveBeenCalledWith("/");
  });
});
