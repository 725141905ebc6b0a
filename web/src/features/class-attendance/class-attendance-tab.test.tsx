// @vitest-environment happy-dom
import type { AttendanceRecord, SheetRow, SheetSession } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { format } from "date-fns";
import { enGB } from "date-fns/locale";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import type { UnitKind } from "@/lib/class-unit";
import { printDocument } from "@/lib/printing";
import { request } from "@/lib/request/request";
import calendar from "../../../messages/en/calendar.json";
import classDetail from "../../../messages/en/classDetail.json";
import general from "../../../messages/en/general.json";
import { ClassAttendanceTab } from "./class-attendance-tab";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/printing", async (original) => ({
  ...(await original<typeof import("@/lib/printing")>()),
  printDocument: vi.fn(async () => ({ success: true })),
}));

type Body = Record<string, unknown> & { pagination?: { cursor: string | null }; startDate?: number };
type Sent = { path: string; body: Body };

const sessions: SheetSession[] = [
  { _id: "s1", date: new Date(2026, 0, 5, 8, 30).getTime() },
  { _id: "s2", date: new Date(2026, 0, 12, 14, 0).getTime() },
];
const row = (
  id: string,
  name: string,
  last: string,
  records: Record<string, AttendanceRecord>,
): SheetRow => ({
  student: { _id: id, name, last },
  attendances: records,
});
const firstPage = [
  row("st-1", "Amina", "Benali", {
    s1: { _id: "a1", isPresent: true },
    s2: { _id: "a2", isPresent: false, absenceDecision: "refused" },
  }),
  row("st-2", "Yacine", "Haddad", { s1: { _id: "a3", isPresent: false, note: "Appel des parents" } }),
];
const secondPage = [
  row("st-3", "Lina", "Cherif", { s1: { _id: "a4", isPresent: null }, s2: { _id: "a5", isPresent: false } }),
];

let sent: Sent[] = [];
let saveFails = false;
let alerts: Alert[] = [];
let stopAlerts = () => {};

function answer(payload: unknown) {
  return { response: { status: "success", payload }, res: new Response() };
}

beforeEach(() => {
  sent = [];
  saveFails = false;
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 0, 20, 10));
  stopAlerts = onAlert((raised) => alerts.push(raised));
  alerts = [];
  vi.mocked(printDocument).mockClear();
  vi.mocked(request).mockImplementation(async (path, raw) => {
    const body = raw as Body;
    sent.push({ path, body });
    if (path === "/attendance/get-attendance-sheet") {
      return body.pagination?.cursor === "2"
        ? answer({ events: sessions, students: secondPage, cursor: null, isDone: true })
        : answer({ events: sessions, students: firstPage, cursor: "2", isDone: false });
    }
    if (path === "/attendance/get-attendance-student") {
      return answer({ attendance: { _id: null, isPresent: null, absenceReason: null, attachments: [] } });
    }
    if (saveFails) throw new Error("The server refused");
    const data = (body as { attendanceData: AttendanceRecord }).attendanceData;
    return answer({ attendance: { _id: "a9", ...data } });
  });
});
afterEach(() => {
  stopAlerts();
  cleanup();
  vi.useRealTimers();
});

function renderTab(kind: UnitKind = "classroom") {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider
        locale="en"
        messages={{ classDetail, calendar, general }}
        timeZone="Africa/Algiers"
      >
        <ClassAttendanceTab unitId="unit-1" kind={kind} unit={{ _id: "unit-1", title: "Maths 3AM" }} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const sheetReads = () => sent.filter((call) => call.path === "/attendance/get-attendance-sheet");
const cell = (student: string, day: string) =>
  // The open drawer hides the page from the accessibility tree; the grid is still what shows.
  screen.getByRole("button", { name: new RegExp(`^${student}, ${day}`), hidden: true });

describe("the attendance tab", () => {
  it("reads the month, shows each record as its mark, and pages the students by 25", async () => {
    const user = userEvent.setup();
    renderTab();
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    expect(sheetReads()[0]?.body).toEqual({
      classroomId: "unit-1",
      startDate: new Date(2026, 0, 1).getTime(),
      endDate: new Date(2026, 0, 31, 23, 59, 59, 999).getTime(),
      pagination: { numItems: 25, cursor: null },
    });
    expect(screen.getByRole("heading", { name: "January 2026" })).toBeTruthy();
    const heads = screen.getAllByRole("columnheader").map((head) => head.textContent);
    expect(heads).toEqual(["#", "Student", "Mon0508:30", "Mon1214:00"]);

    expect(cell("Amina Benali", "Mon 05").getAttribute("title")).toBe("Present");
    const refused = within(cell("Amina Benali", "Mon 12")).getByText("J");
    expect(refused.getAttribute("data-mark")).toBe("refused");
    expect(within(cell("Yacine Haddad", "Mon 05")).getByText("J").getAttribute("data-mark")).toBe("neutral");
    expect(within(cell("Yacine Haddad", "Mon 12")).getByText("—")).toBeTruthy();
    expect(screen.getByText("2 students · 2 sessions")).toBeTruthy();

    await user.click(screen.getByRole("button", { name: "Load More" }));
    expect(await screen.findByText("Lina Cherif")).toBeTruthy();
    expect(sheetReads()[1]?.body.pagination).toEqual({ numItems: 25, cursor: "2" });
    expect(cell("Lina Cherif", "Mon 05").getAttribute("title")).toBe("No data available");
    expect(within(cell("Lina Cherif", "Mon 12")).queryByText("J")).toBeNull();
    expect(screen.getByText("3 students (All) · 2 sessions")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();
  });

  it("goes back from January to December of the year before, reading from the start, and drops a late reply", async () => {
    const user = userEvent.setup();
    let releaseJanuary = () => {};
    vi.mocked(request).mockImplementationOnce(async (path, raw) => {
      sent.push({ path, body: raw as Body });
      await new Promise<void>((resolve) => {
        releaseJanuary = resolve;
      });
      return answer({ events: sessions, students: firstPage, isDone: true });
    });
    renderTab("group");
    await user.click(screen.getByRole("button", { name: "Previous month" }));
    expect(await screen.findByRole("heading", { name: "December 2025" })).toBeTruthy();
    await waitFor(() => expect(sheetReads()).toHaveLength(2));
    expect(sheetReads()[1]?.body).toMatchObject({
      groupId: "unit-1",
      startDate: new Date(2025, 11, 1).getTime(),
      endDate: new Date(2025, 11, 31, 23, 59, 59, 999).getTime(),
      pagination: { numItems: 25, cursor: null },
    });
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    releaseJanuary();
    await waitFor(() => expect(screen.getByText("2 students · 2 sessions")).toBeTruthy());
    // A group's sessions show no time under their day.
    expect(screen.getAllByRole("columnheader").map((head) => head.textContent)).toEqual([
      "#",
      "Student",
      "Mon05",
      "Mon12",
    ]);
  });

  it("opens a cell's record in the drawer and shows the saved absence in the grid", async () => {
    const user = userEvent.setup();
    renderTab();
    await user.click(await screen.findByRole("button", { name: /^Yacine Haddad, Mon 12/ }));
    const drawer = await screen.findByRole("dialog", { name: "Justification — Yacine Haddad" });
    await user.click(await within(drawer).findByRole("button", { name: "Absent" }));
    await user.type(within(drawer).getByPlaceholderText("Enter absence reason..."), "Malade");
    await user.click(within(drawer).getByRole("button", { name: "Save Changes" }));
    await waitFor(() =>
      expect(within(cell("Yacine Haddad", "Mon 12")).getByText("J").getAttribute("data-mark")).toBe(
        "neutral",
      ),
    );
    const save = sent.find((call) => call.path === "/attendance/update-attendance-student");
    expect(save?.body).toEqual({
      attendanceId: null,
      eventId: "s2",
      studentId: "st-2",
      attendanceData: { absenceReason: "Malade", attachments: [], isPresent: false },
    });
    expect(screen.getByRole("dialog", { name: "Justification — Yacine Haddad" })).toBeTruthy();
  });

  it("puts the presence back and says so when the save fails, leaving the grid as it was", async () => {
    const user = userEvent.setup();
    saveFails = true;
    renderTab();
    await user.click(await screen.findByRole("button", { name: /^Yacine Haddad, Mon 12/ }));
    const drawer = await screen.findByRole("dialog");
    await user.click(await within(drawer).findByRole("button", { name: "Absent" }));
    await user.click(within(drawer).getByRole("button", { name: "Save Changes" }));
    await waitFor(() =>
      expect(alerts.map((raised) => raised.message)).toContain(calendar.justification.presenceRestored),
    );
    expect(within(drawer).getByRole("button", { name: "Absent" }).getAttribute("aria-pressed")).toBe("false");
    expect(within(cell("Yacine Haddad", "Mon 12")).getByText("—")).toBeTruthy();
  });

  it("says a failed read rather than an empty class, and keeps the rows it had when a refresh fails", async () => {
    const user = userEvent.setup();
    vi.mocked(request).mockRejectedValueOnce(new Error("The server refused"));
    renderTab();
    expect(await screen.findByText("The attendance of this month could not be read.")).toBeTruthy();
    expect(screen.queryByText("No students found")).toBeNull();
    await user.click(screen.getByRole("button", { name: "Refresh" }));
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    vi.mocked(request).mockRejectedValueOnce(new Error("The server refused"));
    await user.click(screen.getByRole("button", { name: "Refresh" }));
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Refresh" }).hasAttribute("disabled")).toBe(false),
    );
    expect(screen.getByText("Amina Benali")).toBeTruthy();
  });

  it("prints the month's grid with the same marks, and nothing while there are no rows", async () => {
    const user = userEvent.setup();
    vi.mocked(request).mockImplementationOnce(async (path, raw) => {
      sent.push({ path, body: raw as Body });
      return answer({ events: [], students: [], isDone: true });
    });
    renderTab();
    expect(await screen.findByText("No students found")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Print" }).hasAttribute("disabled")).toBe(true);

    await user.click(screen.getByRole("button", { name: "Refresh" }));
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Print" }));
    await waitFor(() => expect(printDocument).toHaveBeenCalledTimes(1));
    const asked = vi.mocked(printDocument).mock.calls[0]?.[0];
    expect(asked).toMatchObject({ target: "window", paper: "a4-landscape" });
    const printed = new DOMParser().parseFromString(asked?.document.text ?? "", "text/html");
    expect(printed.title).toBe("January 2026 - Attendance");
    expect(printed.querySelector(".summary")?.textContent).toBe(
      `2 students · 2 sessions · ${format(new Date(2026, 0, 20), "PPP", { locale: enGB })}`,
    );
    const cells = [...printed.querySelectorAll("tbody tr")].map((line) =>
      [...line.querySelectorAll("td")].map((entry) => entry.textContent),
    );
    expect(cells).toEqual([
      ["1", "Amina Benali", "✓", "✗J"],
      ["2", "Yacine Haddad", "✗J", "—"],
    ]);
    expect(printed.querySelector(".mark")?.getAttribute("style")).toContain("#dc2626");
  });
});
