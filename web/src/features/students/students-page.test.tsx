// @vitest-environment happy-dom
import type { StudentRow } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { printAccessCards } from "@/components/access-card/print-access-cards";
import { type SensitiveAccess, SensitiveAccessProvider } from "@/components/list";
import { type Alert, onAlert } from "@/lib/alerts";
import { loadPage } from "@/lib/request/page-load";
import { request } from "@/lib/request/request";
import badges from "../../../messages/en/badges.json";
import dashboard from "../../../messages/en/dashboard.json";
import fingerprint from "../../../messages/en/fingerprint.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import pinProtection from "../../../messages/en/pinProtection.json";
import students from "../../../messages/en/students.json";
import sudents from "../../../messages/en/sudents.json";
import { StudentsPage } from "./students-page";

const push = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ push, replace: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));
vi.mock("@/components/access-card/print-access-cards", async (original) => ({
  ...(await original<typeof import("@/components/access-card/print-access-cards")>()),
  printAccessCards: vi.fn(),
}));

const messages = { badges, dashboard, fingerprint, general, listsTable, pinProtection, students, sudents };

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
/** What the server answers per operation; a function sees the body. */
let answers: Record<string, (body: Record<string, unknown>) => unknown> = {};

const amina: StudentRow = {
  _id: "s1",
  name: "Amina",
  last: "Benali",
  username: "amina.benali",
  email: "amina@example.dz",
  phoneNumber: "0550000001",
  cardKey: "OLDKEY",
  group: { _id: "g1", title: "3AM - A" },
  classrooms: [
    { _id: "c1", title: "Maths" },
    { _id: "c2", title: "Physics" },
    { _id: "c3", title: "Arabic" },
  ],
  paymentStatus: "debt",
  deadline: "2026-10-15T00:00:00.000Z",
  debt: 0,
};
const yacine: StudentRow = {
  _id: "s2",
  name: "Yacine",
  last: "Haddad",
  username: "yacine.haddad",
  classrooms: [],
  paymentStatus: "unpaid",
  debt: 12500,
};

const statistics = [
  { title: "enrolled_students", value: 126 },
  { title: "paid_students", value: 80 },
  { title: "unpaid_students", value: 20 },
  { title: "debt_students", value: 26 },
];

function studentsAnswer(body: Record<string, unknown>) {
  if (body.statsOnly) return { status: "success", payload: { stats: statistics } };
  return { status: "success", payload: { students: [amina, yacine], cursor: "next-1" } };
}

beforeEach(() => {
  sent = [];
  push.mockReset();
  vi.mocked(loadPage).mockReset();
  answers = { "/classroom/get-students": studentsAnswer };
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

const locked: SensitiveAccess = { hasPin: true, isUnlocked: false, requestUnlock: vi.fn() };

function renderPage(schoolType: string, access: SensitiveAccess = { hasPin: false, isUnlocked: true }) {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        <SensitiveAccessProvider value={access}>
          <StudentsPage />
        </SensitiveAccessProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const pageReads = () =>
  sent.filter((call) => call.path === "/classroom/get-students" && !call.body.statsOnly);
const lastPageRead = () => pageReads().at(-1)?.body;
const rowOf = (name: string) => screen.getByText(name).closest("tr") as HTMLTableRowElement;

async function openMenuItem(user: ReturnType<typeof userEvent.setup>, student: string, item: string) {
  await user.click(screen.getByRole("button", { name: `Actions for ${student}` }));
  await user.click(await screen.findByRole("menuitem", { name: item }));
}

describe("students list state", () => {
  it("keeps the search and the statuses from page to page, and starts again on each change", async () => {
    const user = userEvent.setup();
    renderPage("private");
    await screen.findByText("Amina Benali");
    expect(lastPageRead()).toEqual({ pagination: { cursor: null, numItems: 50 }, filters: { keyword: "" } });
    expect(sent.some((call) => call.body.statsOnly === true)).toBe(true);

    await user.type(screen.getByPlaceholderText("Search students..."), "ben");
    await waitFor(() => expect(lastPageRead()).toMatchObject({ filters: { keyword: "ben" } }));
    expect(lastPageRead()).toMatchObject({ pagination: { cursor: null } });

    await user.click(screen.getByRole("button", { name: /Filter/ }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByRole("checkbox", { name: "Debt" }));
    await user.click(within(dialog).getByRole("checkbox", { name: "Unpaid" }));
    await user.click(within(dialog).getByRole("button", { name: "Apply" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 50 },
        filters: { keyword: "ben", paymentStatus: ["debt", "unpaid"] },
      }),
    );
    expect(screen.getByText("Active Filters:")).toBeTruthy();
    await screen.findByText("Amina Benali");

    await user.click(screen.getByRole("button", { name: "2" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: "next-1", numItems: 50 },
        filters: { keyword: "ben", paymentStatus: ["debt", "unpaid"] },
      }),
    );

    await user.click(await screen.findByRole("button", { name: "Remove Debt" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 50 },
        filters: { keyword: "ben", paymentStatus: ["unpaid"] },
      }),
    );
    await user.click(await screen.findByRole("button", { name: "Clear All" }));
    await waitFor(() => expect(lastPageRead()).toMatchObject({ filters: { keyword: "ben" } }));
    expect(lastPageRead()?.filters).not.toHaveProperty("paymentStatus");
  });

  it("offers the pages of the whole list from the first statistic", async () => {
    renderPage("private");
    await screen.findByText("Amina Benali");
    // 126 students at 50 a page: three pages, the third reachable once the second is read.
    await screen.findByText("Page 1 of 3");
    expect((screen.getByRole("button", { name: "3" }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("students columns", () => {
  it("shows a grouped school's level and deadline", async () => {
    renderPage("private");
    await screen.findByText("Amina Benali");
    expect(screen.getByText("Level")).toBeTruthy();
    expect(screen.getByText("Deadline")).toBeTruthy();
    expect(screen.queryByText("Debt Value")).toBeNull();
    expect(within(rowOf("Amina Benali")).getByText("3AM - A")).toBeTruthy();
    expect(
      within(rowOf("Amina Benali")).getByText(new Date(amina.deadline ?? "").toLocaleDateString("en-US")),
    ).toBeTruthy();
    expect(within(rowOf("Yacine Haddad")).getAllByText("—").length).toBeGreaterThanOrEqual(2);
  });

  it("shows a flat school's classes as chips and the debt, a dash for none", async () => {
    const user = userEvent.setup();
    renderPage("support");
    await screen.findByText("Amina Benali");
    expect(screen.getByText("Classrooms")).toBeTruthy();
    const aminaRow = rowOf("Amina Benali");
    expect(within(aminaRow).getByRole("button", { name: "+1" })).toBeTruthy();
    expect(within(aminaRow).getByText("Debt")).toBeTruthy();
    expect(within(rowOf("Yacine Haddad")).getByText("12,500 DA")).toBeTruthy();
    // Amina's debt is 0: a dash, not an amount.
    expect(within(aminaRow).queryByText(/DA$/)).toBeNull();

    await user.click(within(aminaRow).getByRole("button", { name: "Maths" }));
    expect(loadPage).toHaveBeenCalledWith("/en/u/classes/class/?_id=c1&type=classroom");
    expect(push).not.toHaveBeenCalled();
    await user.click(screen.getByText("Amina Benali"));
    expect(push).toHaveBeenCalledWith("/en/u/students/student/?_id=s1");
  });

  it("leaves out the payment columns where students do not pay, and enrols instead", async () => {
    const user = userEvent.setup();
    renderPage("public");
    await screen.findByText("Amina Benali");
    expect(screen.queryByText("Payment Status")).toBeNull();
    expect(screen.queryByText("Debt Value")).toBeNull();
    expect(screen.queryByText("Deadline")).toBeNull();
    await openMenuItem(user, "Yacine Haddad", "Enroll Student");
    expect(push).toHaveBeenCalledWith("/en/u/payments/create-student-payment/?student=s2");
  });

  it.each([
    ["View Profile", "/en/u/students/student/?_id=s2"],
    ["Add Payment", "/en/u/payments/create-student-payment/?student=s2"],
    ["Link to Parent", "/en/u/students/student/?_id=s2&tab=parents"],
    ["Contact", "/en/u/inbox/?userId=s2"],
  ])("menu %s leads to %s without opening the row", async (item, path) => {
    const user = userEvent.setup();
    renderPage("private");
    await screen.findByText("Yacine Haddad");
    await openMenuItem(user, "Yacine Haddad", item);
    expect(push).toHaveBeenCalledTimes(1);
    expect(push).toHaveBeenCalledWith(path);
  });
});

describe("students statistics", () => {
  it("masks the debt tile behind the PIN and asks for it from the eye button", async () => {
    const user = userEvent.setup();
    renderPage("private", locked);
    const tile = (await screen.findByText("Indebted Students")).closest("div.rounded-xl") as HTMLElement;
    expect(within(tile).getByText("••••")).toBeTruthy();
    expect(screen.getByText("126")).toBeTruthy();
    await user.click(within(tile).getByRole("button", { name: "Unlock Indebted Students" }));
    expect(locked.requestUnlock).toHaveBeenCalled();
  });

  it("shows the debt tile once unlocked", async () => {
    renderPage("private", { hasPin: true, isUnlocked: true });
    const tile = (await screen.findByText("Indebted Students")).closest("div.rounded-xl") as HTMLElement;
    expect(within(tile).getByText("26")).toBeTruthy();
  });
});

describe("removing a student", () => {
  it("deletes once the check allows it, then reads page 1 and the statistics again", async () => {
    const user = userEvent.setup();
    answers["/classroom/can-delete-school-user"] = () => ({ status: "success", payload: { allowed: true } });
    answers["/classroom/delete-school-user"] = () => ({
      status: "success",
      message: "Amina Benali was deleted.",
      payload: { removedId: "s1" },
    });
    renderPage("private");
    await screen.findByText("Amina Benali");
    await openMenuItem(user, "Amina Benali", "Delete Student");
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByText("Delete Student")).toBeTruthy();
    const confirm = within(dialog).getByRole("button", { name: "Delete" }) as HTMLButtonElement;
    await waitFor(() => expect(confirm.disabled).toBe(false));
    expect(sent.find((call) => call.path === "/classroom/can-delete-school-user")?.body).toEqual({
      targetType: "student",
      targetUserId: "s1",
    });
    const readsBefore = sent.length;
    await user.click(confirm);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const after = sent.slice(readsBefore);
    expect(after[0]).toEqual({
      path: "/classroom/delete-school-user",
      body: { targetType: "student", targetUserId: "s1" },
    });
    await waitFor(() => {
      expect(after.some((call) => call.body.statsOnly === true)).toBe(true);
      expect(after.some((call) => (call.body.pagination as { cursor: unknown })?.cursor === null)).toBe(true);
    });
  });

  it("fires through the student's group, and a refusal keeps the button disabled with its reason", async () => {
    const user = userEvent.setup();
    answers["/classroom/can-fire-student"] = () => ({
      status: "success",
      payload: { allowed: false, message: "Amina Benali still owes 5,000 DA." },
    });
    renderPage("private");
    await screen.findByText("Amina Benali");
    await openMenuItem(user, "Amina Benali", "Fire Student");
    const dialog = await screen.findByRole("dialog");
    await within(dialog).findByText("Amina Benali still owes 5,000 DA.");
    expect((within(dialog).getByRole("button", { name: "Fire" }) as HTMLButtonElement).disabled).toBe(true);
    expect(sent.find((call) => call.path === "/classroom/can-fire-student")?.body).toEqual({
      studentId: "s1",
      groupId: "g1",
    });
  });

  it("fires a flat school's student through their first class, and not one in no class", async () => {
    const user = userEvent.setup();
    answers["/classroom/can-fire-student"] = () => ({ status: "success", payload: { allowed: true } });
    const withoutGroup = { ...amina, group: undefined };
    answers["/classroom/get-students"] = (body) =>
      body.statsOnly
        ? studentsAnswer(body)
        : { status: "success", payload: { students: [withoutGroup, yacine], cursor: null } };
    renderPage("support");
    await screen.findByText("Amina Benali");
    await openMenuItem(user, "Amina Benali", "Fire Student");
    await waitFor(() =>
      expect(sent.find((call) => call.path === "/classroom/can-fire-student")?.body).toEqual({
        studentId: "s1",
        classroomId: "c1",
      }),
    );
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await user.click(screen.getByRole("button", { name: "Actions for Yacine Haddad" }));
    const fire = await screen.findByRole("menuitem", { name: "Fire Student" });
    expect(fire.getAttribute("aria-disabled")).toBe("true");
  });
});

describe("a student's card", () => {
  it("takes the new key into the preview and the row, so the printed cards open the door", async () => {
    const user = userEvent.setup();
    const alerts: Alert[] = [];
    const stop = onAlert((raised) => alerts.push(raised));
    vi.mocked(printAccessCards).mockResolvedValue({ success: true, scannerAccess: [], qrData: [] });
    answers["/common/generate-card-key"] = () => ({ status: "success", payload: { cardKey: "NEWKEY" } });
    renderPage("private");
    await screen.findByText("Amina Benali");
    await openMenuItem(user, "Amina Benali", "Generate New Card");
    const dialog = await screen.findByRole("dialog");
    await within(dialog).findByRole("heading", { name: /Access Card/ });
    await user.click(within(dialog).getByRole("button", { name: "Generate New Card" }));
    await waitFor(() =>
      expect(sent.find((call) => call.path === "/common/generate-card-key")?.body).toEqual({
        targetUserId: "s1",
      }),
    );
    await user.click(within(dialog).getByRole("button", { name: "Print Card" }));
    await waitFor(() => expect(printAccessCards).toHaveBeenCalledTimes(1));
    expect(vi.mocked(printAccessCards).mock.calls[0]).toEqual([
      expect.objectContaining({ name: "Amina", cardKey: "NEWKEY" }),
      "student",
    ]);
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    // The bulk print of the selected rows, with the same new key and an empty password.
    await user.click(within(rowOf("Amina Benali")).getByRole("checkbox", { name: "Select row" }));
    vi.mocked(printAccessCards).mockResolvedValue({ success: false, error: "Unable to create print frame." });
    await user.click(screen.getByRole("button", { name: "Print Cards" }));
    await waitFor(() => expect(printAccessCards).toHaveBeenCalledTimes(2));
    expect(vi.mocked(printAccessCards).mock.calls[1]).toEqual([
      [
        {
          name: "Amina",
          last: "Benali",
          email: "amina@example.dz",
          phoneNumber: "0550000001",
          username: "amina.benali",
          cardKey: "NEWKEY",
          password: "",
        },
      ],
      "student",
    ]);
    await waitFor(() =>
      expect(alerts).toContainEqual({
        status: "error",
        message: "Unable to create print frame.",
        position: "top-center",
      }),
    );
    stop();
  });

  it("keeps Print Cards disabled while no row is selected", async () => {
    renderPage("private");
    await screen.findByText("Amina Benali");
    expect((screen.getByRole("button", { name: "Print Cards" }) as HTMLButtonElement).disabled).toBe(true);
  });
});

describe("adding a student", () => {
  it.each([
    ["private", "Add Student", "Add an existing student or create a new one"],
    ["public", "Enroll Student", "Enroll an existing student or create a new one"],
  ])("a %s school asks to %s or create one", async (schoolType, title, description) => {
    const user = userEvent.setup();
    renderPage(schoolType);
    await screen.findByText("Amina Benali");
    await user.click(screen.getByRole("button", { name: "Create" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("heading", { name: title })).toBeTruthy();
    expect(within(dialog).getByText(description)).toBeTruthy();
    await user.click(within(dialog).getByRole("button", { name: "Create Student" }));
    expect(push).toHaveBeenLastCalledWith("/en/u/students/create/");
    await user.click(within(dialog).getByRole("button", { name: title }));
    expect(push).toHaveBeenLastCalledWith("/en/u/payments/create-student-payment/");
  });
});
