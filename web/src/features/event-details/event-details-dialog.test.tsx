// @vitest-environment happy-dom
import type { CalendarEvent } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import calendar from "../../../messages/en/calendar.json";
import general from "../../../messages/en/general.json";
import { EventDetailsDialog } from "./event-details-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown>;

const info = {
  attendance: { total: 2, present: 1, absent: 0, unmarked: 1, presentRate: 50 },
  payment: { paid: 1, debt: 1, unpaid: 0, paidRate: 50 },
};
const rows = [
  {
    _id: "a1",
    student: { _id: "s1", name: "Amina", last: "Benali" },
    isPresent: true,
    relation: { paymentStatus: "paid" },
  },
  {
    _id: null,
    student: { _id: "s2", name: "Yacine", last: "Haddad" },
    isPresent: null,
    relation: { paymentStatus: "debt" },
  },
];

beforeEach(() => {
  sent = [];
  answers = {
    "/attendance/get-event-info": () => ({ status: "success", payload: info }),
    "/attendance/get-attendance-event": () => ({
      status: "success",
      payload: { attendances: rows, isDone: true },
    }),
    "/attendance/update-event": () => ({ status: "success", message: "Done" }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: await answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const session: CalendarEvent = {
  _id: "ev-1",
  type: "session",
  subType: "Weekly",
  date: new Date(2026, 11, 14, 10, 0).getTime(),
  endTime: new Date(2026, 11, 14, 11, 0).getTime(),
  classroom: { _id: "c1", title: "Maths 3AM", teacher: { name: "Karim", last: "Saidi" } },
};

function renderDialog(event: CalendarEvent, schoolType = "support") {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  const onEdit = vi.fn();
  const onCancelled = vi.fn();
  const onOpenChange = vi.fn();
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ calendar, general }} timeZone="Africa/Algiers">
        <EventDetailsDialog
          open
          event={event}
          onOpenChange={onOpenChange}
          onEdit={onEdit}
          onCancelled={onCancelled}
        />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return { onEdit, onCancelled, onOpenChange };
}

const sentTo = (path: string) => sent.filter((call) => call.path === path);

describe("the event details dialog", () => {
  it("heads a session with its badges, asks its figures, and shows attendance with payments", async () => {
    const user = userEvent.setup();
    renderDialog(session);
    const dialog = await screen.findByRole("dialog", { name: "Maths 3AM" });
    expect(within(dialog).getByText("Weekly")).toBeTruthy();
    expect(sentTo("/attendance/get-event-info")[0]?.body).toEqual({ eventId: "ev-1" });
    expect(await within(dialog).findByText("Karim Saidi")).toBeTruthy();
    expect(within(dialog).getByText("Debt")).toBeTruthy();

    await user.click(within(dialog).getByRole("tab", { name: /Attendance/ }));
    expect(await within(dialog).findByText("Yacine Haddad")).toBeTruthy();
    expect(sentTo("/attendance/get-attendance-event")[0]?.body).toEqual({
      eventId: "ev-1",
      classroomId: "c1",
      pagination: { numItems: 20, cursor: null },
    });
    expect(within(dialog).getByText("1 present · 0 absent · 1 pending")).toBeTruthy();
  });

  it("puts a row back when the server refuses its new presence", async () => {
    const user = userEvent.setup();
    let refuse: (error: Error) => void = () => {};
    answers["/attendance/update-attendance-student"] = () =>
      new Promise((_, reject) => {
        refuse = reject;
      });
    renderDialog(session);
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByRole("tab", { name: /Attendance/ }));
    await within(dialog).findByText("Yacine Haddad");
    await user.click(within(dialog).getAllByRole("button", { name: "Mark absent" })[1] as HTMLElement);
    await waitFor(() => expect(sentTo("/attendance/update-attendance-student")).toHaveLength(1));
    expect(sentTo("/attendance/update-attendance-student")[0]?.body).toEqual({
      attendanceId: null,
      attendanceData: { absenceReason: "", attachments: [], isPresent: false },
      eventId: "ev-1",
      studentId: "s2",
    });
    expect(within(dialog).getByText("1 present · 1 absent · 0 pending")).toBeTruthy();
    refuse(new Error("refused"));
    await waitFor(() => expect(within(dialog).getByText("1 present · 0 absent · 1 pending")).toBeTruthy());
  });

  it("cancels with an empty description, then closes and tells the caller", async () => {
    const user = userEvent.setup();
    const { onCancelled, onOpenChange, onEdit } = renderDialog(session);
    await user.click(await screen.findByRole("button", { name: "Edit Event" }));
    expect(onEdit).toHaveBeenCalledWith(session);
    await user.click(screen.getByRole("button", { name: "Cancel Event" }));
    const confirm = await screen.findByRole("alertdialog", { name: "Cancel this event?" });
    await user.click(within(confirm).getByRole("button", { name: "Confirm Cancel" }));
    await waitFor(() => expect(onCancelled).toHaveBeenCalledWith(session));
    expect(sentTo("/attendance/update-event")[0]?.body).toEqual({
      eventId: "ev-1",
      eventData: { status: "canceled", description: "" },
    });
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });

  it("shows a payment with its information only, and no payment figures where students do not pay", async () => {
    renderDialog({ _id: "p1", type: "payment", date: session.date, receipt: { value: 4500 } }, "public");
    const dialog = await screen.findByRole("dialog", { name: "4500" });
    await within(dialog).findByRole("button", { name: "Edit Event" });
    expect(within(dialog).queryByRole("tab")).toBeNull();
    expect(within(dialog).queryByText("Debt")).toBeNull();
  });

  it("words a meal as eaten or not and gives its price, or Free", async () => {
    const user = userEvent.setup();
    const meal = (isPaid: boolean): CalendarEvent => ({
      _id: isPaid ? "m1" : "m2",
      type: "cantine",
      date: session.date,
      cantine: { name: "Couscous", type: "Lunch", isPaid, price: 300, ingredients: ["semoule", "légumes"] },
    });
    renderDialog(meal(true));
    const dialog = await screen.findByRole("dialog", { name: "Couscous" });
    expect(await within(dialog).findByText("Lunch · 300 DA")).toBeTruthy();
    expect(within(dialog).getByText("Ate")).toBeTruthy();
    expect(within(dialog).getByText("Didn't eat")).toBeTruthy();
    await user.click(within(dialog).getByRole("tab", { name: /Attendance/ }));
    // A meal has no class: its list is still asked for, without a class id.
    await waitFor(() =>
      expect(sentTo("/attendance/get-attendance-event")[0]?.body).toEqual({
        eventId: "m1",
        pagination: { numItems: 20, cursor: null },
      }),
    );
    cleanup();
    renderDialog(meal(false));
    expect(await screen.findByText("Lunch · Free")).toBeTruthy();
  });

  it("asks nothing for the attendance of a session without a class", async () => {
    const user = userEvent.setup();
    renderDialog({ _id: "x1", type: "session", date: session.date, description: "Sortie" });
    const dialog = await screen.findByRole("dialog", { name: "Sortie" });
    await user.click(within(dialog).getByRole("tab", { name: /Attendance/ }));
    expect(await within(dialog).findByText("Classroom ID could not be determined")).toBeTruthy();
    expect(sentTo("/attendance/get-attendance-event")).toHaveLength(0);
  });
});
