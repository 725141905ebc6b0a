// @vitest-environment happy-dom
import type { ClassroomListRow } from "@kelto/contract";
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { relativeTime, specializationChoices, yearChoices } from "./class-list-query";
import { ClassesPage } from "./classes-page";
import { type Answers, answerRequests, renderWithTexts, type Sent, signInAs } from "./classes-test-kit";

const push = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ push, replace: vi.fn(), back: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

const now = Date.now();
const maths: ClassroomListRow = {
  _id: "c1",
  title: "Maths 2AS",
  field: "mathematics",
  teacher: { _id: "t1", name: "Nadia", last: "Khelifi" },
  level: "lycee",
  mode: "sessional",
  studentsCount: 3,
  maxStudents: 12,
  nextSession: now + 3 * 3_600_000 + 60_000,
};
const english: ClassroomListRow = { _id: "c2", title: "English A1", maxStudents: 0, studentsCount: 5 };

let sent: Sent[] = [];
let answers: Answers;
beforeEach(() => {
  push.mockReset();
  signInAs("support");
  answers = {
    "/classroom/get-classrooms": () => ({
      status: "success",
      payload: { classrooms: [maths, english], cursor: { classrooms: null }, isDone: { classrooms: true } },
    }),
    "/classroom/delete-classroom": () => ({ status: "success" }),
  };
  sent = answerRequests(answers);
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const reads = () => sent.filter((call) => call.path === "/classroom/get-classrooms").map((call) => call.body);
const rowOf = (name: string) => within(screen.getByText(name).closest("tr") as HTMLElement);

describe("the classes of a flat school", () => {
  it("asks for the first page as the school, and shows teacher, level, mode, students and next session", async () => {
    renderWithTexts(<ClassesPage />);
    await screen.findByText("Maths 2AS");
    expect(reads()).toEqual([
      {
        pagination: { cursor: null, numItems: 50 },
        status: "all",
        fetchBy: { userType: "school", userId: "acc1" },
        keyword: "",
        filters: {},
      },
    ]);
    const row = rowOf("Maths 2AS");
    expect(row.getByText("Sessional")).toBeTruthy();
    // Stored keys show as their texts.
    expect(row.getByText("High school")).toBeTruthy();
    expect(row.getByText("Mathematics")).toBeTruthy();
    expect(row.getByText("3/12")).toBeTruthy();
    expect(row.getByText("in 3 hours")).toBeTruthy();
    const other = rowOf("English A1");
    expect(other.getByText("5")).toBeTruthy();
    expect(other.getByText("No upcoming session")).toBeTruthy();

    await userEvent.setup().click(row.getByRole("button", { name: "Nadia Khelifi" }));
    expect(push).toHaveBeenCalledTimes(1);
    expect(push).toHaveBeenCalledWith("/en/u/teachers/teacher/?_id=t1");
  });

  it("offers specializations only for years that have them, and sends only the lists chosen", async () => {
    const user = userEvent.setup();
    renderWithTexts(<ClassesPage />);
    await screen.findByText("Maths 2AS");
    await user.click(screen.getByRole("button", { name: /Filter/ }));
    const dialog = within(await screen.findByRole("dialog"));
    await user.click(dialog.getByRole("tab", { name: "Academic Year" }));
    await user.click(dialog.getByRole("checkbox", { name: "General" }));
    expect(dialog.queryByRole("tab", { name: "Specialization" })).toBeNull();
    await user.click(dialog.getByRole("checkbox", { name: "Year 2" }));
    await user.click(dialog.getByRole("tab", { name: "Specialization" }));
    await user.click(dialog.getByRole("checkbox", { name: "Mathematics" }));
    await user.click(dialog.getByRole("button", { name: "Apply" }));
    await waitFor(() =>
      expect(reads().at(-1)).toMatchObject({
        pagination: { cursor: null },
        filters: { academicYear: ["general", "2"], specialization: ["mathematiques"] },
      }),
    );
    await user.click(screen.getByRole("button", { name: "Remove Mathematics" }));
    await waitFor(() => expect(reads().at(-1)?.filters).toEqual({ academicYear: ["general", "2"] }));
    await user.click(screen.getByRole("button", { name: "Clear All" }));
    await waitFor(() => expect(reads().at(-1)?.filters).toEqual({}));
  });

  it("deletes a class after confirming, reads the first page again, and keeps the dialog when it fails", async () => {
    const user = userEvent.setup();
    answers["/classroom/delete-classroom"] = () => ({ status: "error", message: "Refused" });
    renderWithTexts(<ClassesPage />);
    await screen.findByText("Maths 2AS");
    await user.click(rowOf("Maths 2AS").getByRole("button", { name: "Actions for Maths 2AS" }));
    await user.click(await screen.findByRole("menuitem", { name: "Delete" }));
    const dialog = within(await screen.findByRole("dialog"));
    expect(dialog.getByText("Delete Classroom")).toBeTruthy();
    await user.click(dialog.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(sent.at(-1)?.path).toBe("/classroom/delete-classroom"));
    expect(screen.getByRole("dialog")).toBeTruthy();
    const before = reads().length;

    answers["/classroom/delete-classroom"] = () => ({ status: "success" });
    await user.click(dialog.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(
      sent.filter((call) => call.path === "/classroom/delete-classroom").map((call) => call.body),
    ).toEqual([{ classroomId: "c1" }, { classroomId: "c1" }]);
    await waitFor(() => expect(reads()).toHaveLength(before + 1));
    expect(reads().at(-1)).toMatchObject({ pagination: { cursor: null } });
  });
});

describe("sharing a post from the list", () => {
  it("posts to all of the school's classrooms and closes the editor once the post is stored", async () => {
    const user = userEvent.setup();
    answers["/post/create-post"] = () => ({ status: "success", payload: { post: { _id: "p1" } } });
    renderWithTexts(<ClassesPage />);
    await screen.findByText("Maths 2AS");
    await user.click(screen.getByRole("button", { name: "Share Post" }));
    const dialog = within(await screen.findByRole("dialog", { name: "Create New Post" }));
    await user.type(dialog.getByLabelText(/Content/), "Portes ouvertes samedi");
    await user.click(dialog.getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const posted = sent.filter((call) => call.path === "/post/create-post").map((call) => call.body);
    expect(posted).toHaveLength(1);
    expect(posted[0]).toMatchObject({ postData: { classrooms: ["all"], content: "Portes ouvertes samedi" } });
  });
});

describe("the groups of a grouped school", () => {
  it("shows a group's major and subjects, and pages on with the groups' cursor", async () => {
    signInAs("private");
    answers["/classroom/get-classrooms"] = (body) => ({
      status: "success",
      payload:
        (body.pagination as { cursor: string | null }).cursor === null
          ? {
              groups: [
                {
                  _id: "g1",
                  title: "3AS Sciences",
                  major: "scientifique",
                  classrooms: [{ _id: "s1" }, { _id: "s2" }],
                },
              ],
              cursor: { groups: "after-g1" },
              isDone: { groups: false },
            }
          : {
              groups: [{ _id: "g2", title: "2AS Lettres" }],
              cursor: { groups: null },
              isDone: { groups: true },
            },
    });
    const user = userEvent.setup();
    renderWithTexts(<ClassesPage />);
    await screen.findByText("3AS Sciences");
    expect(screen.getByPlaceholderText("Search groups...")).toBeTruthy();
    const row = rowOf("3AS Sciences");
    expect(row.getByText("@Experimental sciences")).toBeTruthy();
    expect(row.getByText("2")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Next page" }));
    await screen.findByText("2AS Lettres");
    expect(reads().at(-1)).toMatchObject({ pagination: { cursor: "after-g1", numItems: 50 } });
    await user.click(screen.getByText("2AS Lettres"));
    expect(push).toHaveBeenCalledWith("/en/u/classes/class/?_id=g2&type=group");
  });
});

describe("the filter's choices and the next session's wording", () => {
  it("joins the years of the chosen levels and the specializations of the chosen years", () => {
    expect(yearChoices(["lycee", "cem"])).toEqual(["1", "2", "3", "general", "4"]);
    expect(yearChoices([])).toEqual(["1", "2", "3", "4", "5", "general"]);
    expect(specializationChoices(["general", "4"])).toEqual([]);
    expect(specializationChoices([])).toHaveLength(9);
  });

  it.each([
    [30_000, "in 30 seconds"],
    [-2 * 60_000, "2 minutes ago"],
    [86_400_000, "tomorrow"],
    [40 * 86_400_000, "next month"],
    [400 * 86_400_000, "next year"],
  ])("words a session %d ms away as %j", (distance, text) => {
    expect(relativeTime(now + distance, now, "en")).toBe(text);
  });
});
