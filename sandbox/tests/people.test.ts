import { generatedEmailPlaceholder, type ReplyOf } from "@kelto/contract";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let otherToken: string;

beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
});
afterAll(() => test.close());

const firstPage = { cursor: null, numItems: 200 };

describe("parents", () => {
  it("links a child with a relation, seen on the parent's profile, in the list and by the filter", async () => {
    const { reply: listed } = await test.call(
      "/classroom/get-parents",
      { pagination: firstPage, filters: { keyword: "" } },
      { token },
    );
    const parent = listed.payload?.parents?.[0];
    const { reply: found } = await test.call(
      "/classroom/search-school-students",
      { keyword: "a" },
      { token },
    );
    const child = found.payload?.students.find(
      (student) => !parent?.students?.some((linked) => linked._id === student._id),
    );
    expect(parent && child).toBeTruthy();
    if (!parent || !child) return;

    const { reply: linked } = await test.call(
      "/common/add-parent-students",
      { parentId: parent._id, students: [child._id], relationData: { parentalRelation: "guardian" } },
      { token },
    );
    expect(linked).toMatchObject({ status: "success", message: "Parent linked!" });

    const { reply: info } = await test.call(
      "/classroom/get-parent-info",
      { parentId: parent._id },
      { token },
    );
    expect(info.payload?.students.map((student) => student._id)).toContain(child._id);
    expect(info.payload?.cardKey).toBeTruthy();

    const { reply: guardians } = await test.call(
      "/classroom/get-parents",
      { pagination: firstPage, filters: { keyword: parent.username ?? "", parentalRelation: ["guardian"] } },
      { token },
    );
    const row = guardians.payload?.parents?.find((candidate) => candidate._id === parent._id);
    expect(row?.students?.map((student) => student._id)).toContain(child._id);
  });

  it("pages with cursors and counts parents with and without children", async () => {
    const { reply: stats } = await test.call("/classroom/get-parents", { statsOnly: true }, { token });
    const [total, withChildren, without] = (stats.payload?.stats ?? []).map((item) => Number(item.value));
    expect(total).toBeGreaterThan(10);
    expect((withChildren ?? 0) + (without ?? 0)).toBe(total);

    const seen = new Set<string>();
    let cursor: string | null = null;
    do {
      const page: { reply: ReplyOf<"/classroom/get-parents"> } = await test.call(
        "/classroom/get-parents",
        { pagination: { cursor, numItems: 7 }, filters: { keyword: "" } },
        { token },
      );
      for (const row of page.reply.payload?.parents ?? []) seen.add(row._id);
      cursor = page.reply.payload?.cursor ?? null;
    } while (cursor !== null);
    expect(seen.size).toBe(total);
  });

  it("knows no parent or student of another school", async () => {
    const { reply: listed } = await test.call(
      "/classroom/get-parents",
      { pagination: { cursor: null, numItems: 1 } },
      { token },
    );
    const parentId = listed.payload?.parents?.[0]?._id ?? "";
    const { reply: info } = await test.call(
      "/classroom/get-parent-info",
      { parentId },
      { token: otherToken },
    );
    expect(info.status).toBe("error");
    const { reply: students } = await test.call(
      "/classroom/search-school-students",
      { keyword: "a" },
      { token: otherToken },
    );
    const { reply: link } = await test.call(
      "/common/add-parent-students",
      {
        parentId,
        students: [students.payload?.students[0]?._id ?? "none"],
        relationData: { parentalRelation: "mother" },
      },
      { token },
    );
    expect(link.status).toBe("error");
  });
});

describe("staff", () => {
  it("creates a member with only names and role, who starts unconfigured with nothing else set", async () => {
    const { reply } = await test.call(
      "/classroom/create-school-staff",
      { staffData: { name: "Nadia", last: "Ferhat", role: "librarian" } },
      { token },
    );
    expect(reply).toMatchObject({ status: "success", message: "Staff created successfully!" });
    const { reply: info } = await test.call(
      "/common/get-staff-info",
      { staffId: reply.payload?._id ?? "" },
      { token },
    );
    expect(info.payload?.staff).toMatchObject({
      name: "Nadia",
      role: "librarian",
      email: null,
      phone: null,
      salary: null,
      address: null,
      refDate: null,
      paymentStatus: "unconfigured",
    });
  });

  it("filters by role and payment status together", async () => {
    const { reply: all } = await test.call(
      "/classroom/get-school-staffs",
      { pagination: firstPage },
      { token },
    );
    const rows = all.payload?.staffs ?? [];
    const { reply } = await test.call(
      "/classroom/get-school-staffs",
      { pagination: firstPage, filters: { keyword: "", role: ["accountant"], paymentStatus: ["paid"] } },
      { token },
    );
    const expected = rows.filter((row) => row.role === "accountant" && row.paymentStatus === "paid");
    expect(reply.payload?.staffs?.map((row) => row._id)).toEqual(expected.map((row) => row._id));
    expect(rows.some((row) => row.role !== "accountant")).toBe(true);
  });

  it("updates a member, clears the salary, and removes them from the school keeping their receipts", async () => {
    const { reply: all } = await test.call(
      "/classroom/get-school-staffs",
      { pagination: firstPage },
      { token },
    );
    const member = all.payload?.staffs?.find((row) => (row.salaryAmount ?? 0) > 0);
    const staffId = member?._id ?? "";
    const { reply: receipts } = await test.call(
      "/common/get-staff-receipts",
      { staffId, pagination: { numItems: 2, cursor: null } },
      { token },
    );
    expect(receipts.payload?.receipts).toHaveLength(2);
    expect(receipts.payload?.isDone).toBe(false);
    expect(receipts.payload?.stats?.totalFromSchoolToStaff).toBeGreaterThan(0);
    const { reply: rest } = await test.call(
      "/common/get-staff-receipts",
      { staffId, pagination: { numItems: 20, cursor: receipts.payload?.cursor ?? null } },
      { token },
    );
    const ids = [...(receipts.payload?.receipts ?? []), ...(rest.payload?.receipts ?? [])].map(
      (row) => row._id,
    );
    expect(new Set(ids).size).toBe(ids.length);

    const update = await test.call(
      "/classroom/update-school-staff",
      {
        staffId,
        staffData: {
          role: "nurse",
          email: "",
          phone: "0555000111",
          refDate: "2026-09-01",
          salary: null,
          address: "Hydra",
        },
      },
      { token },
    );
    expect(update.reply.status).toBe("success");
    const { reply: info } = await test.call("/common/get-staff-info", { staffId }, { token });
    expect(info.payload?.staff).toMatchObject({
      role: "nurse",
      salary: null,
      paymentStatus: "unconfigured",
      address: "Hydra",
    });

    expect((await test.call("/classroom/delete-school-staff", { staffId }, { token })).reply.status).toBe(
      "success",
    );
    expect((await test.call("/common/get-staff-info", { staffId }, { token })).reply.status).toBe("error");
  });
});

describe("branches", () => {
  async function firstBranch() {
    const { reply } = await test.call("/auth/get-branches", { pagination: firstPage }, { token });
    return reply.payload?.branches ?? [];
  }

  it("lists the school's own branches by type, and another school sees none of them", async () => {
    const { reply: stats } = await test.call("/auth/get-branches", { statsOnly: true }, { token });
    expect(stats.payload?.stats?.[0]).toMatchObject({ title: "total_branches" });
    const all = await firstBranch();
    expect(all.length).toBe(Number(stats.payload?.stats?.[0]?.value));
    const { reply: support } = await test.call(
      "/auth/get-branches",
      { pagination: firstPage, filters: { keyword: "", schoolType: ["support"] } },
      { token },
    );
    expect(support.payload?.branches?.every((branch) => branch.schoolType === "support")).toBe(true);
    expect(support.payload?.branches?.length).toBeGreaterThan(0);
    const { reply: other } = await test.call(
      "/auth/get-branches",
      { pagination: firstPage },
      { token: otherToken },
    );
    expect(other.payload?.branches).toEqual([]);
  });

  it("changes a PIN only with the current one", async () => {
    const branchId = (await firstBranch())[0]?._id ?? "";
    expect((await test.call("/auth/verify-pin", { branchId, pinCode: "9999" }, { token })).reply.status).toBe(
      "failed",
    );
    expect((await test.call("/auth/verify-pin", { branchId, pinCode: "1234" }, { token })).reply.status).toBe(
      "success",
    );
    const wrong = await test.call(
      "/auth/change-pin",
      { branchId, currentPin: "0000", newPin: "4321" },
      { token },
    );
    expect(wrong.reply.status).toBe("failed");
    const right = await test.call(
      "/auth/change-pin",
      { branchId, currentPin: "1234", newPin: "4321" },
      { token },
    );
    expect(right.reply.status).toBe("success");
    expect((await test.call("/auth/verify-pin", { branchId, pinCode: "4321" }, { token })).reply.status).toBe(
      "success",
    );
    const foreign = await test.call("/auth/verify-pin", { branchId, pinCode: "4321" }, { token: otherToken });
    expect(foreign.reply.status).toBe("error");
  });

  it("registers a new branch that is listed and signs in with its own password", async () => {
    const { reply } = await test.call(
      "/auth/classroom-registration",
      {
        userData: {
          name: "École Nouvelle",
          last: null,
          phoneNumber: "0555 12 34 56",
          email: generatedEmailPlaceholder,
          password: "Ecole42!x9",
          userType: "school",
          schoolType: "private-university",
          DOB: null,
          gender: null,
          location: {
            wilaya: "Alger",
            commune: "Hydra",
            fullLocation: "Hydra, Alger",
            coordinates: { lat: 36.7, lang: 3.0 },
          },
          description: "",
          verificationType: "email",
          profilePicture: "",
        },
        generateNewIdentifier: true,
      },
      { token },
    );
    expect(reply.status).toBe("success");
    const email = reply.payload?.generatedEmail ?? "";
    expect(email).toMatch(/@kelto\.localhost$/);
    const { reply: listed } = await test.call(
      "/auth/get-branches",
      { pagination: firstPage, filters: { schoolType: ["private_university"] } },
      { token },
    );
    expect(listed.payload?.branches?.map((branch) => branch._id)).toContain(reply.payload?._id);
    const login = await test.call("/auth/login", {
      identifier: email,
      password: "Ecole42!x9",
      keepMeLoggedIn: false,
    });
    expect(login.reply.status).toBe("success");
  });
});
