// @vitest-environment happy-dom
import type { AttendanceRecord } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import calendar from "../../../messages/en/calendar.json";
import general from "../../../messages/en/general.json";
import { JustificationDialog, type JustificationDialogProps } from "./justification-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let stored: AttendanceRecord | AttendanceRecord[] | null = null;
let saveFails = false;

const picture = (name: string) => ({
  url: `https://storage/${name}`,
  title: name,
  type: "image",
  size: 2048,
});

beforeEach(() => {
  sent = [];
  saveFails = false;
  stored = {
    _id: "att-1",
    isPresent: true,
    presentTime: new Date(2026, 11, 14, 8, 5).getTime(),
    absenceReason: null,
    attachments: [
      picture("a.png"),
      picture("b.png"),
      picture("c.png"),
      picture("d.png"),
      picture("e.png"),
      picture("f.png"),
      { url: "https://storage/ordonnance.pdf", title: "ordonnance.pdf", type: "document", size: 3_145_728 },
    ],
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    if (path === "/attendance/get-attendance-student") {
      return { response: { status: "success", payload: { attendance: stored } }, res: new Response() };
    }
    if (saveFails) throw new Error("The server refused");
    const data = (body as { attendanceData: AttendanceRecord }).attendanceData;
    return {
      response: { status: "success", payload: { attendance: { _id: "att-1", ...data } } },
      res: new Response(),
    };
  });
});
afterEach(cleanup);

function renderDialog(props: Partial<JustificationDialogProps> = {}) {
  const onSaved = vi.fn();
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ calendar, general }} timeZone="Africa/Algiers">
        <JustificationDialog
          open
          onOpenChange={() => {}}
          eventId="ev-1"
          studentId="st-1"
          studentName="Amina Benali"
          onSaved={onSaved}
          {...props}
        />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return { onSaved };
}

const saves = () => sent.filter((call) => call.path === "/attendance/update-attendance-student");

describe("the justification dialog", () => {
  it("reads the record, lets the reason be written once absent, and saves what was edited", async () => {
    const user = userEvent.setup();
    const { onSaved } = renderDialog();
    expect(await screen.findByText("Checked in at")).toBeTruthy();
    expect(screen.getByRole("dialog", { name: "Justification — Amina Benali" })).toBeTruthy();
    expect(sent[0]).toEqual({
      path: "/attendance/get-attendance-student",
      body: { eventId: "ev-1", studentId: "st-1" },
    });
    expect(screen.queryByPlaceholderText("Enter absence reason...")).toBeNull();

    await user.click(screen.getByRole("button", { name: "Absent" }));
    await user.type(screen.getByPlaceholderText("Enter absence reason..."), "Malade");
    await user.click(screen.getByRole("button", { name: /Set Decision/ }));
    await user.click(await screen.findByRole("menuitemradio", { name: "Accepted" }));
    await user.click(screen.getByRole("button", { name: "Save Changes" }));

    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(saves()[0]?.body).toMatchObject({
      attendanceId: "att-1",
      eventId: "ev-1",
      studentId: "st-1",
      attendanceData: { isPresent: false, absenceReason: "Malade", absenceDecision: "accepted" },
    });
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    expect(onSaved.mock.calls[0]?.[0]).toMatchObject({ isPresent: false, absenceDecision: "accepted" });
  });

  it("keeps the edits when the save fails", async () => {
    const user = userEvent.setup();
    saveFails = true;
    const { onSaved } = renderDialog();
    await user.type(await screen.findByPlaceholderText("Leave a note..."), "Parents prévenus");
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(onSaved).not.toHaveBeenCalled();
    expect((screen.getByPlaceholderText("Leave a note...") as HTMLTextAreaElement).value).toBe(
      "Parents prévenus",
    );
  });

  it("puts a refused presence back and says so where the caller asks, keeping the other edits", async () => {
    const user = userEvent.setup();
    const alerts: Alert[] = [];
    const stop = onAlert((raised) => alerts.push(raised));
    // The first listener is also handed the alerts raised earlier with nobody listening.
    alerts.length = 0;
    saveFails = true;
    const { onSaved } = renderDialog({ restorePresenceOnFailure: true });
    await user.click(await screen.findByRole("button", { name: "Absent" }));
    await user.type(screen.getByPlaceholderText("Leave a note..."), "Parents prévenus");
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Present" }).getAttribute("aria-pressed")).toBe("true"),
    );
    expect(screen.getByText("Checked in at")).toBeTruthy();
    expect((screen.getByPlaceholderText("Leave a note...") as HTMLTextAreaElement).value).toBe(
      "Parents prévenus",
    );
    expect(alerts.map((raised) => raised.message)).toEqual([calendar.justification.presenceRestored]);
    expect(onSaved).not.toHaveBeenCalled();

    // Nothing to put back when the presence was not what changed.
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(saves()).toHaveLength(2));
    expect(alerts).toHaveLength(1);
    stop();
  });

  it("shows four pictures with the rest counted, a viewer that wraps, and the other files with their size", async () => {
    const user = userEvent.setup();
    renderDialog();
    expect(await screen.findByText("Attachments (7)")).toBeTruthy();
    expect(screen.getAllByRole("button", { name: /^Open / })).toHaveLength(4);
    expect(screen.getByText("+2")).toBeTruthy();
    expect(screen.getByText("PDF · 3.0 MB")).toBeTruthy();

    await user.click(screen.getByRole("button", { name: "Open a.png" }));
    const viewer = await screen.findByRole("dialog", { name: "a.png" });
    expect(within(viewer).getByText("1 / 6")).toBeTruthy();
    await user.click(within(viewer).getByRole("button", { name: "Previous" }));
    expect(await screen.findByRole("dialog", { name: "f.png" })).toBeTruthy();
    expect(screen.getByText("6 / 6")).toBeTruthy();
  });

  it.each([
    ["no record", null],
    ["an empty list", []],
  ])("reads 'No attendance record found.' for %s", async (_, answer) => {
    stored = answer;
    renderDialog();
    expect(await screen.findByText("No attendance record found.")).toBeTruthy();
  });

  it("words a canteen meal as eaten or not, and takes the record's documents from the profile's field", async () => {
    const user = userEvent.setup();
    stored = [{ _id: "att-2", isPresent: false, attachements: ["https://storage/mot.pdf"] }];
    renderDialog({ wording: "meal", attachmentsField: "attachements" });
    expect(await screen.findByRole("button", { name: "Didn't eat" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Ate" })).toBeTruthy();
    expect(screen.getByText("Attachments (1)")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(saves()[0]?.body.attendanceData).toEqual({
      absenceReason: "",
      attachements: ["https://storage/mot.pdf"],
      isPresent: false,
    });
  });
});
