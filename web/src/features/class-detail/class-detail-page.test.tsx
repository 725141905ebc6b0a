// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { loadPage } from "@/lib/request/page-load";
import { request } from "@/lib/request/request";
import badges from "../../../messages/en/badges.json";
import classDetail from "../../../messages/en/classDetail.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import students from "../../../messages/en/students.json";
import sudents from "../../../messages/en/sudents.json";
import { ClassDetailPage } from "./class-detail-page";

let query = new URLSearchParams();
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), replace: vi.fn(), back: vi.fn() }),
  useSearchParams: () => query,
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));

const messages = { badges, classDetail, general, listsTable, students, sudents };
const day = 24 * 60 * 60 * 1000;

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown> = {};

const group = {
  _id: "g1",
  title: "<b>1AS</b> Sciences",
  semestersNumber: 3,
  mode: "monthly",
  fee: [{ title: "Inscription", type: "required", price: 2000 }],
};
const classroom = {
  _id: "c1",
  title: "Anglais B1",
  isGrouped: false,
  mode: "monthly",
  price: 3000,
  packs: [{ price: 8000, period: 3 }],
  schedule: [{ day: "Sunday", startTime: "10:00", endTime: "11:30", isOnline: true, link: "" }],
};
const physics = {
  _id: "c7",
  title: "Physique",
  field: "physics",
  coefficient: 4,
  teacher: { _id: "t1", name: "Karim", last: "Saadi" },
  schedule: [{ day: "0", startTime: "08:00", endTime: "10:00", isOnline: false, link: "" }],
};

beforeEach(() => {
  sent = [];
  vi.mocked(loadPage).mockReset();
  answers = {
    "/classroom/get-classrooms": (body) =>
      body.groupId
        ? { status: "success", payload: { group } }
        : { status: "success", payload: { classroom } },
    "/classroom/get-group-subjects": () => ({ status: "success", payload: [physics] }),
    "/classroom/get-teachers": () => ({
      status: "success",
      payload: { teachers: [{ _id: "t2", name: "Nadia", last: "Ferhat" }] },
    }),
    "/classroom/create-group-subject": () => ({ status: "success", payload: { _id: "c8", title: "Chimie" } }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

function renderPage(search: string, schoolType = "private") {
  query = new URLSearchParams(search);
  window.history.replaceState(null, "", `/en/u/classes/class/?${search}`);
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        <ClassDetailPage />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const sentTo = (path: string) => sent.filter((call) => call.path === path).map((call) => call.body);

describe("the frame", () => {
  it("reads a group, shows its title as text and replaces the address's tab", async () => {
    renderPage("_id=g1&type=group&tab=general");
    expect(screen.getByRole("heading", { level: 1 }).textContent).toBe("...");
    const title = await screen.findByRole("heading", { level: 1, name: "<b>1AS</b> Sciences" });
    expect(title.querySelector("b")).toBeNull();
    expect(sentTo("/classroom/get-classrooms")).toEqual([
      { groupId: "g1", itemsType: "groups", classroomId: null },
    ]);
    expect(screen.getAllByRole("tab").map((tab) => tab.textContent)).toEqual([
      "Posts & Homeworks",
      "Homeworks & Quizzes",
      "students",
      "Marks",
      "Attendance",
      "Subjects",
      "General Info",
    ]);
    // The fee shows in the general tab.
    expect(screen.getByText("Inscription")).toBeTruthy();
    const entries = window.history.length;
    await userEvent.click(screen.getByRole("tab", { name: "Marks" }));
    expect(window.location.search).toBe("?_id=g1&type=group&tab=marks");
    expect(window.history.length).toBe(entries);
    expect(screen.getByRole("tab", { name: "Marks", selected: true })).toBeTruthy();
    expect(screen.queryByText("Inscription")).toBeNull();
  });

  it("counts a monthly classroom's packs in months and reads an English day name", async () => {
    renderPage("_id=c1&type=classroom&tab=general");
    await screen.findByText("Pricing");
    expect(screen.getByText(/\/ 3 months/)).toBeTruthy();
    expect(screen.getByText("Sunday")).toBeTruthy();
    expect(screen.queryByRole("tab", { name: "Subjects" })).toBeNull();
  });
});

describe("the subjects tab", () => {
  it("adds a subject through the dialog and reads the list again", async () => {
    const alerts: Alert[] = [];
    const stop = onAlert((shown) => alerts.push(shown));
    renderPage("_id=g1&type=group&tab=subjects");
    const row = await screen.findByRole("row", { name: /Physique/ });
    expect(within(row).getByText("Sat 08:00–10:00")).toBeTruthy();
    expect(within(row).getByText("Karim Saadi")).toBeTruthy();

    await userEvent.click(screen.getByRole("button", { name: "Add Subject" }));
    const dialog = await screen.findByRole("dialog");
    const confirm = within(dialog).getByRole("button", { name: "Confirm" });
    await userEvent.type(within(dialog).getByLabelText("Title"), "Chimie");
    await userEvent.click(within(dialog).getByRole("button", { name: "Field" }));
    await userEvent.click(await screen.findByRole("option", { name: "Chemistry" }));
    await userEvent.type(within(dialog).getByLabelText("Coefficient"), "3");
    await userEvent.type(within(dialog).getByRole("combobox"), "Nad");
    expect(sentTo("/classroom/get-teachers").at(-1)).toEqual({ keyword: "Nad" });
    await userEvent.click(await within(dialog).findByRole("option", { name: "Nadia Ferhat" }));
    await userEvent.click(within(dialog).getByRole("button", { name: "Add a session" }));
    expect(confirm).toHaveProperty("disabled", false);

    // A session from 14:00 to 14:00 holds the dialog back.
    const start = within(dialog).getByLabelText("Start Time");
    const end = within(dialog).getByLabelText("End Time");
    await userEvent.clear(start);
    await userEvent.type(start, "14:00");
    await userEvent.clear(end);
    await userEvent.type(end, "14:00");
    expect(within(dialog).getByText("Start time must be before end time")).toBeTruthy();
    expect(confirm).toHaveProperty("disabled", true);
    await userEvent.clear(end);
    await userEvent.type(end, "15:00");

    await userEvent.click(confirm);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(sentTo("/classroom/create-group-subject")).toEqual([
      {
        groupId: "g1",
        subjectData: {
          title: "Chimie",
          field: "chemistry",
          coefficient: 3,
          teacher: "t2",
          schedule: [{ day: "0", startTime: "14:00", endTime: "15:00", isOnline: false, link: "" }],
          startDate: expect.any(Number),
          endDate: expect.any(Number),
        },
      },
    ]);
    expect(alerts.map((shown) => shown.message)).toContain("Subject added!");
    await waitFor(() => expect(sentTo("/classroom/get-group-subjects")).toHaveLength(2));
    stop();
  });

  it("keeps the dialog and its input when the save fails", async () => {
    answers["/classroom/update-group-subject"] = () => ({
      status: "error",
      message: "Choose a teacher of your school.",
    });
    renderPage("_id=g1&type=group&tab=subjects");
    await userEvent.click(await screen.findByRole("button", { name: "Actions for Physique" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Edit" }));
    const dialog = await screen.findByRole("dialog", { name: "Edit Subject" });
    await userEvent.click(within(dialog).getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(sentTo("/classroom/update-group-subject")).toHaveLength(1));
    expect(sentTo("/classroom/update-group-subject")[0]).toMatchObject({
      classroomId: "c7",
      scheduleChanged: false,
    });
    expect(screen.getByRole("dialog", { name: "Edit Subject" })).toBeTruthy();
    expect(within(dialog).getByLabelText("Title")).toHaveProperty("value", "Physique");
  });
});

describe("the students tab", () => {
  const now = Date.now();
  beforeEach(() => {
    answers["/payment/get-payment"] = () => ({
      status: "success",
      payload: {
        data: {
          list: [
            {
              _id: "e1",
              student: { _id: "s1", name: "Amina", last: "Benali", _creationTime: now - 20 * day },
              paymentStatus: "",
              status: "debt",
              debt: 1500,
              remaining: 12,
              lastPaymentDate: now - day,
            },
            {
              _id: "e2",
              student: { _id: "s2", name: "Yacine", last: "Haddad", _creationTime: now - 10 * day },
            },
          ],
          cursor: null,
        },
      },
    });
  });

  it("lists the unit's students with their standing and what can be done for each", async () => {
    renderPage("_id=c1&type=classroom&tab=students", "support");
    const amina = await screen.findByRole("row", { name: /Amina/ });
    expect(sentTo("/payment/get-payment")[0]).toEqual({
      itemId: "c1",
      itemType: "classroom",
      pagination: { cursor: null, numItems: 50 },
      filters: { keyword: "" },
    });
    expect(within(amina).getByText("Debt")).toBeTruthy();
    expect(within(amina).getByText("12 days")).toBeTruthy();

    await userEvent.click(within(amina).getByRole("button", { name: "Actions for Amina Benali" }));
    expect(await screen.findByRole("menuitem", { name: "Delete Student" })).toBeTruthy();
    await userEvent.click(screen.getByRole("menuitem", { name: "Link to Parent" }));
    expect(loadPage).toHaveBeenLastCalledWith("/en/u/students/student/?_id=s1&tab=parents");
    await userEvent.click(within(amina).getByRole("button", { name: "Actions for Amina Benali" }));
    await userEvent.click(await screen.findByRole("menuitem", { name: "Add Payment" }));
    expect(loadPage).toHaveBeenLastCalledWith(
      "/en/u/payments/create-student-payment/?student=s1&classroom=c1",
    );

    const yacine = screen.getByRole("row", { name: /Yacine/ });
    await userEvent.click(within(yacine).getByRole("button", { name: "Actions for Yacine Haddad" }));
    await screen.findByRole("menuitem", { name: "Fire Student" });
    expect(screen.queryByRole("menuitem", { name: "Delete Student" })).toBeNull();
  });

  it("is not offered for a subject of a group", async () => {
    answers["/classroom/get-classrooms"] = () => ({
      status: "success",
      payload: { classroom: { ...classroom, isGrouped: true } },
    });
    renderPage("_id=c1&type=classroom&tab=students");
    await screen.findByRole("heading", { level: 1, name: "Anglais B1" });
    expect(screen.queryByRole("tab", { name: "students" })).toBeNull();
    expect(screen.getByRole("tab", { name: "Posts & Homeworks", selected: true })).toBeTruthy();
    expect(sentTo("/payment/get-payment")).toEqual([]);
  });
});
