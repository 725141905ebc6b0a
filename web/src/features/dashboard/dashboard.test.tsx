// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type SensitiveAccess, SensitiveAccessProvider } from "@/components/list";
import { loadPage } from "@/lib/request/page-load";
import { request, takeArrivedRead } from "@/lib/request/request";
import { openAddress } from "@/lib/safe-address";
import calendar from "../../../messages/en/calendar.json";
import dashboard from "../../../messages/en/dashboard.json";
import general from "../../../messages/en/general.json";
import pinProtection from "../../../messages/en/pinProtection.json";
import { Dashboard } from "./dashboard";
import { dashboardReads } from "./first-reads";

vi.mock("@/lib/request/request", () => ({ request: vi.fn(), takeArrivedRead: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));
vi.mock("@/lib/safe-address", () => ({ openAddress: vi.fn(async () => true) }));

const messages = { calendar, dashboard, general, pinProtection };
type Body = Record<string, unknown>;
let sent: { path: string; body: Body }[] = [];
let answers: Record<string, (body: Body) => unknown> = {};

const now = new Date(2026, 11, 30, 10, 0).getTime();
const at = (day: number, hours: number, minutes = 0) => new Date(2026, 11, day, hours, minutes).getTime();
const session = (id: string, date: number, title = `Class ${id}`) => ({
  _id: id,
  type: "session",
  date,
  endTime: date + 3_600_000,
  classroom: { title, teacher: { name: "Karim", last: "Saadi", profilePicture: "file:///C:/p.jpg" } },
});

const served = [
  { title: "enrolled_students", value: 126, subValue: -5, subValueType: "percentage" },
  { title: "revenue", value: 250_000, valueType: "currency", subValue: 1500, subValueType: "currency" },
  { title: "outstanding_payments", value: 8_480, valueType: "currency" },
];

beforeEach(() => {
  vi.useFakeTimers({ now, toFake: ["Date"] });
  sent = [];
  vi.mocked(openAddress).mockClear();
  answers = {
    "/common/get-stats": () => ({ status: "success", payload: { stats: served } }),
    "/common/get-ads": () => ({ status: "success", payload: { ads: [] } }),
    "/attendance/get-events": () => ({ status: "success", payload: { events: [] } }),
    "/attendance/get-event-info": () => ({ status: "success", payload: {} }),
    "/attendance/update-event": () => ({ status: "success", message: "Event updated." }),
  };
  vi.mocked(takeArrivedRead).mockReset();
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Body });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: answer(body as Body), res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
});

function renderDashboard(schoolType: string, access: SensitiveAccess = { hasPin: false, isUnlocked: true }) {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        <SensitiveAccessProvider value={access}>
          <Dashboard />
        </SensitiveAccessProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const tileLabels = () =>
  ["Total Students", "Total Classes", "Sessions", "Absences", "Revenue", "Outstanding Payments"].filter(
    (label) => screen.queryByTitle(label) !== null,
  );

describe("the dashboard's tiles and shortcuts", () => {
  it("follow the school type: payment figures and the payment shortcut only where students pay", async () => {
    renderDashboard("university");
    await screen.findByTitle("Total Students");
    expect(tileLabels()).toEqual(["Total Students"]);
    expect(screen.getByRole("link", { name: /Enrol a student/ }).getAttribute("href")).toBe(
      "/en/u/payments/create-student-payment/",
    );
    expect(screen.queryByRole("link", { name: /Create new Payment/ })).toBeNull();
    // A university has no canteen: the add-ons block is not there at all.
    expect(screen.queryByRole("heading", { name: "Add-ons" })).toBeNull();
    cleanup();

    renderDashboard("private");
    await screen.findByTitle("Revenue");
    expect(tileLabels()).toEqual(["Total Students", "Revenue", "Outstanding Payments"]);
    expect(screen.getByRole("link", { name: /Create new Payment/ })).toBeTruthy();
    expect(screen.getByRole("link", { name: /Canteen/ }).getAttribute("href")).toBe("/en/u/canteen/");
  });

  it("mask money behind a closed PIN lock and show trends with their sign and unit once open", async () => {
    renderDashboard("private", { hasPin: true, isUnlocked: false, requestUnlock: vi.fn() });
    await screen.findByTitle("Revenue");
    const revenue = screen.getByTitle("Revenue").closest("div.rounded-xl") as HTMLElement;
    expect(within(revenue).getByText("•••• DA")).toBeTruthy();
    expect(within(revenue).queryByText(/1,500/)).toBeNull();
    const students = screen.getByTitle("Total Students").closest("div.rounded-xl") as HTMLElement;
    expect(within(students).getByText("-5%")).toBeTruthy();
    cleanup();

    renderDashboard("private");
    await screen.findByTitle("Revenue");
    const open = screen.getByTitle("Revenue").closest("div.rounded-xl") as HTMLElement;
    expect(within(open).getByText("+1,500 DA")).toBeTruthy();
  });

  it("keep six zero tiles when the figures cannot be read", async () => {
    answers["/common/get-stats"] = () => ({ status: "error", message: "Server unavailable" });
    renderDashboard("private");
    await waitFor(() => expect(tileLabels()).toHaveLength(6));
    expect(screen.getByTitle("Total Classes").closest("div.rounded-xl")?.textContent).toContain("0");
  });
});

describe("the reads sent ahead", () => {
  it("are the very reads the dashboard makes as it opens, so that it sends none of its own", async () => {
    renderDashboard("school");
    await waitFor(() => expect(sent).toHaveLength(3));
    const keys = (reads: { path: string; body: unknown }[]) =>
      reads.map(({ path, body }) => `${path} ${JSON.stringify(body)}`).sort();
    expect(keys(sent)).toEqual(keys(dashboardReads()));
  });

  it("whose replies have come are in the dashboard's first drawing, and are not asked for again", async () => {
    const arrived = new Map(
      dashboardReads().map(({ path, body }) => [
        `${path} ${JSON.stringify(body)}`,
        answers[path]?.(body as Body),
      ]),
    );
    vi.mocked(takeArrivedRead).mockImplementation((path, body) => {
      const response = arrived.get(`${path} ${JSON.stringify(body)}`);
      return response === undefined ? undefined : { response, res: new Response() };
    });
    renderDashboard("private");
    // Nothing awaited: the first drawing has the platform's figures, no placeholder or skeleton.
    expect(document.querySelector('[data-slot="skeleton"], [aria-busy="true"]')).toBeNull();
    const students = screen.getByTitle("Total Students").closest("div.rounded-xl") as HTMLElement;
    expect(within(students).getByText("126")).toBeTruthy();
    expect(vi.mocked(takeArrivedRead)).toHaveBeenCalledTimes(3);
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(sent).toEqual([]);
  });
});

describe("the ads", () => {
  it("stand in with our own pictures until the platform's arrive, and open only web addresses", async () => {
    const user = userEvent.setup({ advanceTimers: () => undefined });
    answers["/common/get-ads"] = () => ({ status: "error" });
    renderDashboard("private");
    await screen.findByText("Your whole week at a glance");
    const pictures = [...document.querySelectorAll("img")].map((image) => image.getAttribute("src"));
    expect(pictures).toEqual(["/ads/calendar.svg", "/ads/marks.svg", "/ads/inbox.svg", "/ads/classes.svg"]);
    cleanup();

    answers["/common/get-ads"] = () => ({
      status: "success",
      payload: {
        ads: [
          {
            title: "Offer",
            description: "d",
            illustration: "https://s.example/a.svg",
            action: "https://s.example/o",
          },
          {
            title: "Trap",
            description: "d",
            illustration: "https://s.example/b.svg",
            action: "javascript:alert(1)",
          },
        ],
      },
    });
    renderDashboard("private");
    await user.click(await screen.findByRole("button", { name: /^Offer/ }));
    expect(openAddress).toHaveBeenCalledWith("https://s.example/o");
    expect(screen.queryByRole("button", { name: /^Trap/ })).toBeNull();
    await user.click(screen.getByText("Trap"));
    expect(openAddress).toHaveBeenCalledTimes(1);
    expect(screen.queryByText("Your whole week at a glance")).toBeNull();
  });
});

describe("the schedule", () => {
  it("asks for the seven days and lists a day's sessions and exams, five until expanded", async () => {
    const user = userEvent.setup({ advanceTimers: () => undefined });
    answers["/attendance/get-events"] = () => ({
      status: "success",
      payload: {
        events: [
          ...[8, 9, 10, 11, 13].map((hour) => session(`s${hour}`, at(30, hour))),
          session("late", at(30, 23, 59)),
          session("tomorrow", at(31, 0)),
          { _id: "hw", type: "homework", date: at(30, 12), classroom: { title: "Homework item" } },
          {
            _id: "exam",
            type: "mark",
            date: at(31, 9),
            mark: { title: "", type: "exam", coefficient: 2, maxValue: 20 },
          },
        ],
      },
    });
    renderDashboard("private");
    await screen.findByText("Class s8");
    const read = sent.find((call) => call.path === "/attendance/get-events")?.body;
    expect(read).toEqual({
      withRange: true,
      date: at(27, 0),
      endDate: new Date(2027, 0, 2, 23, 59, 59, 999).getTime(),
    });

    const cards = () =>
      [...document.querySelectorAll("[data-event-id]")].map((card) => card.getAttribute("data-event-id"));
    expect(cards()).toEqual(["s8", "s9", "s10", "s11", "s13"]);
    await user.click(screen.getByRole("button", { name: "Show all (6)" }));
    expect(cards()).toEqual(["s8", "s9", "s10", "s11", "s13", "late"]);
    expect(screen.queryByText("Homework item")).toBeNull();
    // A teacher picture of another machine's disk is not loaded.
    expect(document.querySelector('img[src^="file:"]')).toBeNull();

    await user.click(screen.getByRole("button", { name: /31/, pressed: false }));
    expect(cards()).toEqual(["tomorrow", "exam"]);
    expect(screen.getByText("Exam")).toBeTruthy();
    expect(screen.getByText("Coeff. 2")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: /30/, pressed: false }));
    expect(cards()).toHaveLength(5);
  });

  it("opens a session's details, whose edit leads to the calendar and whose cancellation is read again", async () => {
    const user = userEvent.setup({ advanceTimers: () => undefined });
    let cancelled = false;
    answers["/attendance/get-events"] = () => ({
      status: "success",
      payload: {
        events: [{ ...session("s1", at(30, 9), "Physique"), status: cancelled ? "canceled" : null }],
      },
    });
    answers["/attendance/update-event"] = () => {
      cancelled = true;
      return { status: "success", message: "Event updated." };
    };
    renderDashboard("private");
    await user.click(await screen.findByText("Physique"));
    const dialog = await screen.findByRole("dialog");
    expect(sent.find((call) => call.path === "/attendance/get-event-info")?.body).toEqual({ eventId: "s1" });
    await user.click(within(dialog).getByRole("button", { name: "Edit Event" }));
    expect(loadPage).toHaveBeenCalledWith("/en/u/calendar/");

    await user.click(within(dialog).getByRole("button", { name: "Cancel Event" }));
    await user.click(await screen.findByRole("button", { name: "Confirm Cancel" }));
    expect(await screen.findByText("Cancelled")).toBeTruthy();
    expect(sent.filter((call) => call.path === "/attendance/get-events")).toHaveLength(2);
  });

  it("says so when the day has nothing, also after a failed read", async () => {
    answers["/attendance/get-events"] = () => ({ status: "error", message: "No" });
    renderDashboard("private");
    expect(await screen.findByText("No events scheduled for this day")).toBeTruthy();
  });
});
