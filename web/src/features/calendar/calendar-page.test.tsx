// @vitest-environment happy-dom
import type { CalendarEvent } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import calendar from "../../../messages/en/calendar.json";
import general from "../../../messages/en/general.json";
import { CalendarPage } from "./calendar-page";
import { requestedRange } from "./calendar-range";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown>;

// Events of today, so that they stand in the shown month whatever day the test runs.
const today = new Date();
const at = (hours: number, minutes = 0) =>
  new Date(today.getFullYear(), today.getMonth(), today.getDate(), hours, minutes).getTime();
const midnight = at(0);

const events: CalendarEvent[] = [
  {
    _id: "s1",
    type: "session",
    date: at(10, 15),
    endTime: at(11, 45),
    classroom: { _id: "c1", title: "Maths 3AM" },
  },
  { _id: "s2", type: "session", date: at(11), description: "Sortie au musée" },
  { _id: "s3", type: "session", date: at(13), classroom: { _id: "c2", title: "Physique" } },
  { _id: "s4", type: "session", date: at(14), classroom: { _id: "c3", title: "Arabe" } },
  { _id: "m1", type: "mark", date: at(15), mark: { title: "Devoir 1", type: "test" } },
  { _id: "x1", type: "assembly", date: at(16) },
];

beforeEach(() => {
  sent = [];
  answers = {
    "/attendance/get-events": () => ({ status: "success", payload: { events } }),
    "/attendance/update-event": () => ({ status: "success", message: "Moved" }),
    "/classroom/get-school-subjects": () => ({ status: "success", payload: { subjects: [] } }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: await answer(body as Record<string, unknown>), res: new Response() };
  });
  // A wide window: the month view stays.
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: false,
    media: query,
    addEventListener: () => {},
    removeEventListener: () => {},
  }));
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function renderPage() {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ calendar, general }} timeZone="Africa/Algiers">
        <CalendarPage />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const reads = () => sent.filter((call) => call.path === "/attendance/get-events");
const chip = (id: string) => document.querySelector(`[data-event-id="${id}"]`) as HTMLElement;
const cellOf = (id: string) => chip(id)?.closest<HTMLElement>("[data-drop-day]")?.dataset.dropDay;

/** Drags a chip by the pointer onto a drop target, as the grid sees it. */
function drag(id: string, target: HTMLElement) {
  const spot = document.elementFromPoint;
  document.elementFromPoint = () => target;
  fireEvent.pointerDown(chip(id), { button: 0, clientX: 10, clientY: 10 });
  fireEvent.pointerMove(window, { clientX: 40, clientY: 40 });
  fireEvent.pointerUp(window, { clientX: 40, clientY: 40 });
  document.elementFromPoint = spot;
}

describe("the calendar page", () => {
  it("reads the month's grid period and shows each event with its fallbacks and today's counts", async () => {
    renderPage();
    await screen.findByText("Maths 3AM");
    const range = requestedRange("month", new Date());
    expect(reads()[0]?.body).toEqual({ date: range.from, withRange: true, endDate: range.to });
    expect(screen.getByText("Today: 4 sessions, 1 exam, 1 event")).toBeTruthy();
    // Three chips a day; the others behind "+3 more".
    await userEvent.setup().click(screen.getByRole("button", { name: "+3 more" }));
    expect(chip("s1").textContent).toContain("10:15–11:45");
    expect(within(chip("s2")).getByText("Sortie au musée")).toBeTruthy();
    expect(within(chip("s2")).getByText("11:00")).toBeTruthy();
    expect(within(chip("x1")).getByText("Session")).toBeTruthy();
    expect(within(chip("m1")).getByText("Devoir 1")).toBeTruthy();
  });

  it("moves a dragged event with its end at once, and puts it back when the server refuses", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Maths 3AM");
    const tomorrow = new Date(midnight);
    tomorrow.setDate(tomorrow.getDate() + 1);
    const target =
      document.querySelector<HTMLElement>(`[data-drop-day="${tomorrow.getTime()}"]`) ??
      (document.querySelector<HTMLElement>(
        `[data-drop-day]:not([data-drop-day="${midnight}"])`,
      ) as HTMLElement);
    const targetDay = Number(target.dataset.dropDay);
    let refuse: (error: Error) => void = () => {};
    answers["/attendance/update-event"] = () =>
      new Promise((_, reject) => {
        refuse = reject;
      });

    drag("s1", target);
    await waitFor(() => expect(cellOf("s1")).toBe(String(targetDay)));
    const moved = new Date(targetDay);
    moved.setHours(10, 15);
    const update = sent.find((call) => call.path === "/attendance/update-event");
    expect(update?.body).toMatchObject({
      eventId: "s1",
      eventData: {
        date: moved.getTime(),
        endTime: moved.getTime() + 90 * 60_000,
        status: "updated",
        classroom: "c1",
      },
    });
    // The release of the drag is no click on the chip.
    expect(screen.queryByRole("tab")).toBeNull();

    refuse(new Error("refused"));
    await waitFor(() => expect(cellOf("s1")).toBe(String(midnight)));
    // Later, a click is a click again.
    await new Promise((resolve) => setTimeout(resolve, 300));
    await user.click(chip("s1"));
    expect(await screen.findByRole("dialog", { name: "Maths 3AM" })).toBeTruthy();
  });

  it("filters by search, and keeps an online event without a link or a backward end from being saved", async () => {
    const user = userEvent.setup();
    answers["/attendance/get-events"] = () => ({
      status: "success",
      payload: { events: events.slice(0, 3) },
    });
    renderPage();
    await screen.findByText("Maths 3AM");
    await user.type(screen.getByRole("textbox", { name: "Search..." }), "musée");
    await waitFor(() => expect(chip("s1")).toBeNull());
    expect(chip("s2")).toBeTruthy();

    await user.click(screen.getByRole("button", { name: "Add Event" }));
    const dialog = await screen.findByRole("dialog", { name: "Add Event" });
    const save = within(dialog).getByRole("button", { name: "Save" });
    expect(save.hasAttribute("disabled")).toBe(false);
    await user.click(within(dialog).getByRole("switch", { name: "Online session" }));
    expect(save.hasAttribute("disabled")).toBe(true);
    await user.type(within(dialog).getByLabelText("Meeting link"), "https://meet.example.com/abc");
    expect(save.hasAttribute("disabled")).toBe(false);
    fireEvent.change(within(dialog).getByLabelText("End Time"), { target: { value: "08:30" } });
    expect(save.hasAttribute("disabled")).toBe(true);
    expect(within(dialog).getByRole("alert").textContent).toBe("End time must be later than start time");
  });
});
