// @vitest-environment happy-dom
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { WithProfileCatalogue } from "@/components/profile/profile-test-catalogue";
import { request } from "@/lib/request/request";
import { schoolConfigs } from "@/lib/school-config";
import calendar from "../../../messages/en/calendar.json";
import listsTable from "../../../messages/en/listsTable.json";
import payments from "../../../messages/en/payments.json";
import studentProfile from "../../../messages/en/studentProfile.json";
import { StudentProfilePage } from "./student-profile-page";

const push = vi.fn();
let query = new URLSearchParams();
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push, back: vi.fn() }),
  usePathname: () => "/en/u/students/student/",
  useSearchParams: () => query,
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
let schoolType: "private" | "public" = "private";
vi.mock("@/lib/school-config/use-school-config", () => ({
  useSchoolConfig: () => ({ config: schoolConfigs[schoolType], schoolType, isResolved: true }),
}));

const student = {
  _id: "s1",
  name: "Amina",
  last: "Benali",
  username: "amina.benali",
  email: "amina@kelto.localhost",
  phoneNumber: "0555 12 34 56",
  DOB: new Date(2012, 2, 5).getTime(),
  location: { commune: "Bab Ezzouar", wilaya: "" },
};

let profileReply: unknown;
const receiptsPage = (ids: string[], cursor: string | null) => ({
  status: "success",
  payload: {
    stats: { totalAmount: 3000, totalFromStudentToSchool: 3000 },
    receipts: ids.map((id) => ({ _id: id, value: 1500, type: "broker", status: "success", sender: "s1" })),
    cursor,
    isDone: cursor === null,
  },
});
let sent: { path: string; body: unknown }[] = [];
beforeEach(() => {
  sent = [];
  profileReply = { status: "success", user: student, cardKey: "KEY1" };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body });
    const pagination = (body as { pagination?: { cursor: string | null } }).pagination;
    const response =
      path === "/common/get-user-profile"
        ? profileReply
        : path === "/common/get-student-receipts"
          ? pagination?.cursor === null
            ? receiptsPage(["r1"], "c1")
            : receiptsPage(["r2"], null)
          : { status: "success", payload: {} };
    return { response, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  push.mockReset();
});

function renderPage(address: string) {
  query = new URLSearchParams(address);
  render(
    <WithProfileCatalogue extra={{ studentProfile, listsTable, payments, calendar }}>
      <StudentProfilePage />
    </WithProfileCatalogue>,
  );
}

describe("student profile", () => {
  it("shows the personal facts and pushes the chosen tab with the rest of the address", async () => {
    const user = userEvent.setup();
    renderPage("_id=s1&from=list");
    expect(await screen.findByRole("heading", { name: "Student Profile" })).toBeTruthy();
    expect(screen.getByText("5 mars 2012")).toBeTruthy();
    expect(screen.getByText("Bab Ezzouar")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Parental Relations" }));
    expect(push).toHaveBeenCalledWith("/en/u/students/student/?_id=s1&from=list&tab=parents", {
      scroll: false,
    });
  });

  it("hides the payment history where the school takes no student payments", async () => {
    schoolType = "public";
    renderPage("_id=s1&tab=payments");
    expect(await screen.findByRole("heading", { name: "Student Profile" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Payment History" })).toBeNull();
    schoolType = "private";
  });

  it.each([
    ["a reply without the student", "_id=s1", { status: "success" }],
    ["no id in the address", "tab=academic", { status: "success", user: student }],
  ])("shows the error state for %s", async (_case, address, reply) => {
    profileReply = reply;
    renderPage(address);
    expect(await screen.findByText("Failed to load data")).toBeTruthy();
    expect(screen.getByText("Something went wrong. Please try again later.")).toBeTruthy();
  });

  it("appends the next receipts under the first ones", async () => {
    const user = userEvent.setup();
    renderPage("_id=s1&tab=payments");
    await user.click(await screen.findByRole("button", { name: "Load More" }));
    await waitFor(() => expect(screen.getAllByText("1,500 DA")).toHaveLength(2));
    const items = screen.getAllByText("1,500 DA");
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();
    const receipts = sent
      .filter((call) => call.path === "/common/get-student-receipts")
      .map((call) => call.body);
    expect(receipts).toEqual([
      { targetUserId: "s1", pagination: { numItems: 10, cursor: null } },
      { targetUserId: "s1", pagination: { numItems: 20, cursor: "c1" } },
    ]);
    expect(
      within(items[0]?.closest("button") as HTMLElement).getByLabelText("Outgoing payment"),
    ).toBeTruthy();
  });
});
