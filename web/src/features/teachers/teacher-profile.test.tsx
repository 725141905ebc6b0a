// @vitest-environment happy-dom
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { WithProfileCatalogue } from "@/components/profile/profile-test-catalogue";
import { request } from "@/lib/request/request";
import listsTable from "../../../messages/en/listsTable.json";
import payments from "../../../messages/en/payments.json";
import teacherProfile from "../../../messages/en/teacherProfile.json";
import teachers from "../../../messages/en/teachers.json";
import { TeacherProfile } from "./teacher-profile";

let query = new URLSearchParams("_id=t1");
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push: vi.fn(), back: vi.fn() }),
  usePathname: () => "/en/u/teachers/teacher/",
  useSearchParams: () => query,
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/components/access-card/qr-image", () => ({
  qrImage: async () => "data:image/png;base64,",
  qrImageForPrint: async () => "data:image/png;base64,",
}));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown> = {};

const nadia = {
  _id: "t1",
  name: "Nadia",
  last: "Khelifi",
  username: "nadia.khelifi",
  email: "nadia@example.dz",
  relation: { salaryType: "share", salaryAmount: 30, isActive: true },
};
const classroom = (id: number) => ({
  _id: `c${id}`,
  title: `Maths ${id}`,
  level: "3AS",
  field: "Sciences",
  studentsCount: 20,
});

beforeEach(() => {
  sent = [];
  query = new URLSearchParams("_id=t1");
  answers = {
    "/classroom/get-teacher-info": (body) =>
      body.teacherId === "t1"
        ? { status: "success", payload: { teacher: nadia, cardKey: "KEY1" } }
        : { status: "success", payload: {} },
    "/classroom/update-teacher-relation": (body) => ({
      status: "success",
      payload: { relation: { ...(body.relationData as object), isActive: true } },
    }),
    "/classroom/get-teacher-classrooms": (body) =>
      (body.pagination as { cursor: string | null }).cursor === null
        ? {
            status: "success",
            payload: { classrooms: [classroom(1), classroom(2)], cursor: "next", isDone: false },
          }
        : { status: "success", payload: { classrooms: [classroom(3)], cursor: null, isDone: true } },
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(cleanup);

function renderProfile() {
  return render(
    <WithProfileCatalogue extra={{ teacherProfile, teachers, listsTable, payments }}>
      <TeacherProfile />
    </WithProfileCatalogue>,
  );
}

describe("teacher profile", () => {
  it.each([
    ["no _id", ""],
    ["a reply without a teacher", "_id=other-school"],
  ])("shows the error state for %s", async (_case, address) => {
    query = new URLSearchParams(address);
    renderProfile();
    expect(await screen.findByText("Failed to load data")).toBeTruthy();
  });

  it("shows the arrangement plainly and saves it through the dialog, a share held at 100", async () => {
    const user = userEvent.setup();
    renderProfile();
    expect(await screen.findByText("30 %")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Edit Relation" }));
    const dialog = await screen.findByRole("dialog");
    const amount = within(dialog).getByRole("spinbutton") as HTMLInputElement;
    await user.clear(amount);
    await user.type(amount, "150");
    expect(amount.value).toBe("100");
    await user.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(sent.find((call) => call.path === "/classroom/update-teacher-relation")?.body).toEqual({
      teacherId: "t1",
      relationData: { salaryType: "share", salaryAmount: 100 },
    });
    expect(screen.getByText("100 %")).toBeTruthy();
  });

  it("sends None with an empty box as two nulls, and a refused save changes nothing", async () => {
    const user = userEvent.setup();
    answers["/classroom/update-teacher-relation"] = () => ({ status: "warning", message: "Not now" });
    renderProfile();
    await screen.findByText("30 %");
    await user.click(screen.getByRole("button", { name: "Edit Relation" }));
    const dialog = await screen.findByRole("dialog");
    await user.click(within(dialog).getByRole("combobox"));
    await user.click(await screen.findByRole("option", { name: "None" }));
    await user.clear(within(dialog).getByRole("spinbutton"));
    await user.click(within(dialog).getByRole("button", { name: "Save Changes" }));
    await waitFor(() =>
      expect(sent.find((call) => call.path === "/classroom/update-teacher-relation")?.body).toEqual({
        teacherId: "t1",
        relationData: { salaryType: null, salaryAmount: null },
      }),
    );
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(screen.getByText("30 %")).toBeTruthy();
  });

  it("appends the next classes on Load More", async () => {
    const user = userEvent.setup();
    query = new URLSearchParams("_id=t1&tab=classrooms");
    renderProfile();
    expect(await screen.findByText("Maths 1")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Load More" }));
    expect(await screen.findByText("Maths 3")).toBeTruthy();
    expect(screen.getByText("Maths 1")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();
    expect(
      sent.filter((call) => call.path === "/classroom/get-teacher-classrooms").at(-1)?.body,
    ).toMatchObject({
      pagination: { numItems: 10, cursor: "next" },
      status: "all",
    });
  });
});
