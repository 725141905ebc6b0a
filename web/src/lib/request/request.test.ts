// @vitest-environment happy-dom
import { createServer, type IncomingMessage, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "../alerts";
import { localStore } from "../storage/local-store";
import { tokenStore } from "../storage/token-store";
import { loadPage } from "./page-load";
import { readPageAhead } from "./page-reads";
import { readAhead, request, takeArrivedRead } from "./request";

vi.mock("./page-load", () => ({ loadPage: vi.fn() }));

type Seen = { method: string; url: string; headers: IncomingMessage["headers"]; body: string };
type Answer = { status?: number; body: string; delayMs?: number };

// A loopback server that records every request and answers what the test put on its path.
let server: Server;
let origin: string;
const seen: Seen[] = [];
const answers = new Map<string, Answer>();

beforeAll(async () => {
  server = createServer((incoming, outgoing) => {
    let body = "";
    incoming.on("data", (chunk: Buffer) => {
      body += chunk.toString("utf8");
    });
    incoming.on("end", () => {
      // The page is another origin: it asks before sending headers of its own, and credentials need
      // the origin named.
      const cors = {
        "Access-Control-Allow-Origin": incoming.headers.origin ?? "*",
        "Access-Control-Allow-Credentials": "true",
        "Access-Control-Allow-Headers": "content-type, locale, authorization",
        "Access-Control-Allow-Methods": "GET, POST, DELETE",
      };
      if (incoming.method === "OPTIONS") {
        outgoing.writeHead(204, cors);
        outgoing.end();
        return;
      }
      seen.push({ method: incoming.method ?? "", url: incoming.url ?? "", headers: incoming.headers, body });
      const answer = answers.get(incoming.url ?? "") ?? { status: 404, body: "" };
      setTimeout(() => {
        outgoing.writeHead(answer.status ?? 200, { "Content-Type": "application/json", ...cors });
        outgoing.end(answer.body);
      }, answer.delayMs ?? 0);
    });
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

const alerts: Alert[] = [];
let stopAlerts: () => void;
beforeEach(() => {
  seen.length = 0;
  answers.clear();
  alerts.length = 0;
  stopAlerts = onAlert((shown) => alerts.push(shown));
  window.localStorage.clear();
  window.history.replaceState(null, "", "/fr/u/dashboard/");
});
afterEach(() => {
  stopAlerts();
  vi.mocked(loadPage).mockClear();
});

const ok = JSON.stringify({ status: "success", payload: { settings: { classroomCode: "1234" } } });

describe("request", () => {
  it("shares one HTTP request between identical calls in flight, but not with skipDebounce or later calls", async () => {
    answers.set("/settings", { body: ok, delayMs: 30 });
    const url = `${origin}/settings`;
    const first = request(url, {});
    const second = request(url, {});
    const own = request(url, {}, { skipDebounce: true });
    const [a, b] = await Promise.all([first, second, own]);
    expect(a).toBe(b);
    expect(seen).toHaveLength(2);
    await request(url, {});
    expect(seen).toHaveLength(3);
  });

  it("sends POST with JSON, the page's locale and the stored token", async () => {
    answers.set("/op", { body: ok });
    tokenStore.set("secret-token");
    const { response, res } = await request(`${origin}/op`, { keyword: "Oran" });
    expect(res.status).toBe(200);
    expect(response).toEqual(JSON.parse(ok));
    expect(seen[0]).toMatchObject({
      method: "POST",
      body: JSON.stringify({ keyword: "Oran" }),
      headers: { "content-type": "application/json", locale: "fr", authorization: "Bearer secret-token" },
    });
  });

  it("sends no Authorization without a token, GET without a body, and the asked locale", async () => {
    answers.set("/op", { body: ok });
    window.history.replaceState(null, "", "/settings/");
    await request(`${origin}/op`);
    await request(`${origin}/op`, {}, { locale: "ar" });
    expect(seen.map((entry) => [entry.method, entry.headers.locale, entry.headers.authorization])).toEqual([
      ["GET", "en", undefined],
      ["POST", "ar", undefined],
    ]);
  });

  it("on 401 clears only the token and loads the login page of the locale", async () => {
    answers.set("/op", { status: 401, body: "{}" });
    tokenStore.set("expired");
    localStore.set("currentAccount", JSON.stringify({ _id: "a1" }));
    localStore.set("accounts", "[]");
    await expect(request(`${origin}/op`, {})).rejects.toThrow("Network or authentication error");
    expect(tokenStore.get()).toBeNull();
    expect(localStore.get("currentAccount")).not.toBeNull();
    expect(localStore.get("accounts")).toBe("[]");
    expect(loadPage).toHaveBeenCalledWith("/fr/login");
    expect(alerts).toEqual([]);
  });

  it("on another failing status keeps the token and shows nothing", async () => {
    answers.set("/op", { status: 500, body: "{}" });
    tokenStore.set("kept");
    await expect(request(`${origin}/op`, {})).rejects.toThrow("Network or authentication error");
    expect(tokenStore.get()).toBe("kept");
    expect(loadPage).not.toHaveBeenCalled();
    expect(alerts).toEqual([]);
  });

  it.each([
    [
      "with a message",
      { status: "error", message: "Classe introuvable" },
      "Classe introuvable",
      "Classe introuvable",
    ],
    [
      "without a message",
      { status: "error" },
      "An error occurred while processing your request. Please try again later.",
      "Business logic error",
    ],
  ])("an error envelope %s shows a toast at the top and rejects", async (_case, reply, shown, rejection) => {
    answers.set("/op", { body: JSON.stringify(reply) });
    await expect(request(`${origin}/op`, {})).rejects.toThrow(rejection);
    expect(alerts).toEqual([{ status: "error", message: shown, position: "top-center" }]);
  });

  it("rejects a body that is not JSON, and passes other statuses and bare values through", async () => {
    answers.set("/html", { body: "<html>proxy error</html>" });
    answers.set("/unverified", { body: JSON.stringify({ status: "unverified", message: "Verify first" }) });
    answers.set("/array", { body: JSON.stringify([{ _id: "a" }]) });
    await expect(request(`${origin}/html`, {})).rejects.toThrow();
    await expect(request(`${origin}/unverified`, {})).resolves.toMatchObject({
      response: { status: "unverified" },
    });
    await expect(request(`${origin}/array`, {})).resolves.toMatchObject({ response: [{ _id: "a" }] });
    expect(alerts).toEqual([]);
  });

  it("rejects with the transport's own error when the connection fails, and forgets the call", async () => {
    const closed = createServer();
    await new Promise<void>((resolve) => closed.listen(0, "127.0.0.1", resolve));
    const url = `http://127.0.0.1:${(closed.address() as AddressInfo).port}/op`;
    await new Promise<void>((resolve) => closed.close(() => resolve()));
    await expect(request(url, {})).rejects.toThrow();
    await expect(request(url, {})).rejects.toThrow();
    expect(tokenStore.get()).toBeNull();
  });
});

describe("reads sent ahead", () => {
  it("go once, to the first identical call; later calls, other bodies and visitors send their own", async () => {
    answers.set("/stats", { body: ok, delayMs: 20 });
    const url = `${origin}/stats`;
    readAhead(url, {});
    expect(seen).toHaveLength(0); // nothing without a token
    tokenStore.set("secret-token");
    readAhead(url, {});
    readAhead(url, {});
    await new Promise((resolve) => setTimeout(resolve, 60));
    expect(seen).toHaveLength(1);
    // Already answered, and still handed over without a second request.
    await expect(request(url, {})).resolves.toMatchObject({ response: JSON.parse(ok) });
    expect(seen).toHaveLength(1);
    await request(url, {});
    await request(url, { page: 2 });
    expect(seen.map((entry) => entry.body)).toEqual(["{}", "{}", JSON.stringify({ page: 2 })]);
    expect(seen[0]?.headers.authorization).toBe("Bearer secret-token");
  });

  it("hand a failure to the call that takes them, and one nobody takes ends quietly", async () => {
    answers.set("/failing", { status: 500, body: "{}" });
    answers.set("/unclaimed", { status: 500, body: "{}" });
    tokenStore.set("secret-token");
    readAhead(`${origin}/failing`, {});
    readAhead(`${origin}/unclaimed`, {});
    await expect(request(`${origin}/failing`, {})).rejects.toThrow("Network or authentication error");
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(seen.map((entry) => entry.url)).toEqual(["/failing", "/unclaimed"]);
  });

  it("can be taken once their reply has come, once, and never while on the way or after a failure", async () => {
    answers.set("/slow", { body: ok, delayMs: 40 });
    answers.set("/broken", { status: 500, body: "{}" });
    tokenStore.set("secret-token");
    const slow = `${origin}/slow`;
    const broken = `${origin}/broken`;
    readAhead(slow, {});
    readAhead(broken, {});
    expect(takeArrivedRead(slow, {})).toBeUndefined();
    await new Promise((resolve) => setTimeout(resolve, 80));
    expect(takeArrivedRead(broken, {})).toBeUndefined();
    expect(takeArrivedRead(slow, { other: true })).toBeUndefined();
    expect(takeArrivedRead(slow, {})).toMatchObject({ response: JSON.parse(ok) });
    expect(takeArrivedRead(slow, {})).toBeUndefined();
    // Taken, it is not handed to a later call as well: that one asks again.
    await request(slow, {});
    expect(seen.map((entry) => entry.url)).toEqual(["/slow", "/broken", "/slow"]);
  });

  it("are those the page at the path named, whatever its locale", async () => {
    answers.set("/figures", { body: ok });
    answers.set("/events", { body: ok });
    tokenStore.set("secret-token");
    const reads = {
      "/u/figures/": () => [
        { path: `${origin}/figures` as never, body: {} },
        { path: `${origin}/events` as never, body: { withRange: true } },
      ],
    };
    readPageAhead("/ar/u/students/", reads);
    readPageAhead("/ar/u/figures", reads);
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(seen.map((entry) => [entry.url, entry.body, entry.headers.locale])).toEqual([
      ["/figures", "{}", "fr"],
      ["/events", JSON.stringify({ withRange: true }), "fr"],
    ]);
  });
});
