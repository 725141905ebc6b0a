// @vitest-environment happy-dom
import type { TeacherRow } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type SensitiveAccess, SensitiveAccessProvider } from "@/components/list";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import badges from "../../../messages/en/badges.json";
import dashboard from "../../../messages/en/dashboard.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import pinProtection from "../../../messages/en/pinProtection.json";
import teachers from "../../../messages/en/teachers.json";
import { TeachersPage } from "./teachers-page";

const push = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ push, replace: vi.fn(), back: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

const messages = { badges, dashboard, general, listsTable, pinProtection, teachers };

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown> = {};

const nadia: TeacherRow = {
  _id: "t1",
  name: "Nadia",
  last: "Khelifi",
  email: "nadia@example.dz",
  classrooms: [{ _id: "c1", title: "Maths 3AS" }],
  salaryType: "share",
  salaryAmount: 30,
  paymentStatus: "debt",
  debt: 5000,
};
const karim: TeacherRow = {
  _id: "t2",
  name: "Karim",
  last: "Saadi",
  salaryType: null,
  salaryAmount: null,
  debt: 0,
};

beforeEach(() => {
  sent = [];
  push.mockReset();
  answers = {
    "/classroom/get-teachers": (body) =>
      body.statsOnly
        ? { status: "success", payload: { stats: [{ title: "total_teachers", value: 2 }] } }
        : { status: "success", payload: { teachers: [nadia, karim], cursor: null } },
    "/classroom/search-teachers": () => ({
      status: "success",
      payload: { teachers: [{ _id: "t9", name: "Samia", last: "Ouali", username: "samia.ouali" }] },
    }),
    "/classroom/add-school-teacher": () => ({ status: "success", payload: { teachers: ["t9"] } }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(cleanup);

function renderPage(access: SensitiveAccess) {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        <SensitiveAccessProvider value={access}>
          <TeachersPage />
        </SensitiveAccessProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const open: SensitiveAccess = { hasPin: false, isUnlocked: true };
const rowOf = (name: string) => screen.getByText(name).closest("tr") as HTMLTableRowElement;
const lastPageRead = () =>
  sent.filter((call) => call.path === "/classroom/get-teachers" && !call.body.statsOnly).at(-1)?.body;

describe("teachers list", () => {
  it("shows how each teacher is paid, the money masked while the PIN lock is closed", async () => {
    const { unmount } = renderPage({ hasPin: true, isUnlocked: false, requestUnlock: vi.fn() });
    await screen.findByText("Nadia Khelifi");
    const locked = within(rowOf("Nadia Khelifi"));
    expect(locked.getByText("Share")).toBeTruthy();
    expect(locked.queryByText("30 %")).toBeNull();
    expect(locked.getAllByRole("button", { name: "Click to unlock content" })).toHaveLength(2);
    unmount();

    renderPage(open);
    await screen.findByText("Nadia Khelifi");
    const nadiaRow = within(rowOf("Nadia Khelifi"));
    expect(nadiaRow.getByText("30 %")).toBeTruthy();
    expect(nadiaRow.getByText("5,000 DA")).toBeTruthy();
    expect(nadiaRow.getByText("Debt")).toBeTruthy();
    // No arrangement, no status and no debt.
    const karimRow = within(rowOf("Karim Saadi"));
    expect(karimRow.getByText("Unconfigured")).toBeTruthy();
    expect(karimRow.getAllByText("—").length).toBeGreaterThanOrEqual(3);
  });

  it("sends both filter lists, drops one tag at a time and clears back to the keyword alone", async () => {
    const user = userEvent.setup();
    renderPage(open);
    await screen.findByText("Nadia Khelifi");
    await user.click(screen.getByRole("button", { name: /Filter/ }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByRole("checkbox", { name: "Paid" }));
    await user.click(within(dialog).getByRole("checkbox", { name: "By Session" }));
    await user.click(within(dialog).getByRole("button", { name: "Apply" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 50 },
        filters: { keyword: "", paymentStatus: ["paid"], salaryType: ["by_session"] },
      }),
    );
    await user.click(screen.getByRole("button", { name: /Paid/ }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 50 },
        filters: { keyword: "", salaryType: ["by_session"] },
      }),
    );
    await user.click(screen.getByRole("button", { name: "Clear All" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 50 },
        filters: { keyword: "" },
      }),
    );
  });

  it("lists the teachers to add as soon as the add dialog opens, and adds the chosen one", async () => {
    const user = userEvent.setup();
    const alerts: Alert[] = [];
    const stop = onAlert((shown) => alerts.push(shown));
    renderPage(open);
    await screen.findByText("Nadia Khelifi");
    await user.click(screen.getByRole("button", { name: "Create" }));
    await user.click(await screen.findByRole("button", { name: "Add Teacher" }));
    const dialog = await screen.findByRole("dialog");
    expect(sent.find((call) => call.path === "/classroom/search-teachers")?.body).toEqual({ keyword: "" });
    const add = within(dialog).getByRole("button", { name: "Add Teacher" }) as HTMLButtonElement;
    expect(add.disabled).toBe(true);
    await user.click(await within(dialog).findByRole("button", { name: /Samia Ouali/ }));
    const reads = sent.length;
    await user.click(add);
    await waitFor(() => expect(alerts.at(-1)?.message).toBe("Teacher added successfully!"));
    expect(sent.find((call) => call.path === "/classroom/add-school-teacher")?.body).toEqual({
      teachers: ["t9"],
    });
    await waitFor(() =>
      expect(sent.slice(reads).filter((call) => call.path === "/classroom/get-teachers")).toHaveLength(2),
    );
    stop();
  });
});
