// @vitest-environment happy-dom
import type { ClassroomUnit } from "@kelto/contract";
import { cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ClassEditorPage } from "./class-editor-page";
import { type Answers, answerRequests, renderWithTexts, type Sent, signInAs } from "./classes-test-kit";

const push = vi.fn();
let query = new URLSearchParams("_id=c1");
vi.mock("next/navigation", () => ({
  useRouter: () => ({ push, replace: vi.fn(), back: vi.fn() }),
  useSearchParams: () => query,
}));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

const stored: ClassroomUnit = {
  _id: "c1",
  title: "Maths du soir",
  field: "mathematics",
  level: "lycee",
  academicYear: "2",
  majors: ["mathematiques"],
  teacher: { _id: "t1", name: "Nadia", last: "Khelifi" },
  schedule: [{ day: "0", startTime: "16:00", endTime: "17:30", isOnline: false, link: "" }],
  mode: "monthly",
  packs: [{ price: 3000, period: 1 }],
  startDate: Date.UTC(2026, 8, 1),
  endDate: Date.UTC(2027, 5, 30),
};

let sent: Sent[] = [];
let answers: Answers;
beforeEach(() => {
  push.mockReset();
  query = new URLSearchParams("_id=c1");
  signInAs("support");
  answers = {
    "/classroom/get-classrooms": () => ({ status: "success", payload: { classroom: stored } }),
    "/classroom/update-classroom": () => ({ status: "success", message: "Saved" }),
    "/classroom/create-classroom": () => [{ status: "success", payload: { _id: "c2" } }],
  };
  sent = answerRequests(answers);
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const titleBox = () => screen.getByLabelText("Title") as HTMLInputElement;
const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

async function toLastStep() {
  const user = userEvent.setup();
  await user.click(button("Continue"));
  await user.click(button("Continue"));
  return user;
}

describe("editing a class", () => {
  it("keeps the stored title and sends it back, then returns to the list", async () => {
    renderWithTexts(<ClassEditorPage route="edit" />);
    await waitFor(() => expect(titleBox().value).toBe("Maths du soir"));
    expect(sent[0]?.body).toEqual({ classroomId: "c1", itemsType: "classrooms", groupId: null });
    const user = await toLastStep();
    await user.click(button("Save & Close"));
    await waitFor(() => expect(push).toHaveBeenCalledWith("/en/u/classes/"));
    const update = sent.find((call) => call.path === "/classroom/update-classroom");
    expect(update?.body).toMatchObject({
      classroomId: "c1",
      classroomData: { title: "Maths du soir", teacher: "t1", packs: [{ price: 3000, period: 1 }] },
    });
  });

  it.each([
    ["an error reply", () => ({ status: "error", message: "Not found" })],
    ["a reply without the unit", () => ({ status: "success", payload: {} })],
    ["a lost connection", () => Promise.reject(new Error("offline"))],
    ["an address without an id", undefined],
  ])("shows an error, and no form that could overwrite it, after %s", async (_case, answer) => {
    if (answer === undefined) query = new URLSearchParams();
    else answers["/classroom/get-classrooms"] = answer;
    renderWithTexts(<ClassEditorPage route="edit" />);
    expect((await screen.findByRole("alert")).textContent).toContain("could not be read");
    expect(screen.queryByLabelText("Title")).toBeNull();
    expect(screen.queryByRole("button", { name: "Save & Close" })).toBeNull();
  });
});

describe("creating from an existing class", () => {
  it("titles the copy from its field, level and year until a title is typed", async () => {
    renderWithTexts(<ClassEditorPage route="duplicate" />);
    await waitFor(() => expect(titleBox().value).toBe("Mathematics - High school - Year 2"));
    const user = userEvent.setup();
    await user.clear(titleBox());
    await user.type(titleBox(), "Maths bis");
    expect(titleBox().value).toBe("Maths bis");
  });

  it("empties the form only once Create & Reset succeeded", async () => {
    let settle: (reply: unknown) => void = () => {};
    answers["/classroom/create-classroom"] = () => new Promise((resolve) => (settle = resolve));
    renderWithTexts(<ClassEditorPage route="duplicate" />);
    await waitFor(() => expect(titleBox().value).not.toBe(""));
    const user = await toLastStep();
    await user.click(button("Create & Reset"));
    expect(screen.getAllByRole("button", { name: "..." })).toHaveLength(2);
    settle([{ status: "error", message: "Refused" }]);
    // The refusal keeps everything typed.
    await waitFor(() => expect(button("Create & Reset").disabled).toBe(false));
    // An earlier step can always be shown again.
    await user.click(button("Class infos"));
    expect(titleBox().value).toBe("Mathematics - High school - Year 2");

    answers["/classroom/create-classroom"] = () => [{ status: "success", payload: { _id: "c2" } }];
    await toLastStep();
    await user.click(button("Create & Reset"));
    await waitFor(() => expect(titleBox().value).toBe(""));
    expect(push).not.toHaveBeenCalled();
    expect(sent.filter((call) => call.path === "/classroom/create-classroom")).toHaveLength(2);
  });

  it("returns to the list after Create & Close succeeded, and stays when it failed", async () => {
    answers["/classroom/create-classroom"] = () => [{ status: "error", message: "Refused" }];
    renderWithTexts(<ClassEditorPage route="duplicate" />);
    await waitFor(() => expect(titleBox().value).not.toBe(""));
    const user = await toLastStep();
    await user.click(button("Create & Close"));
    await waitFor(() => expect(button("Create & Close").disabled).toBe(false));
    expect(push).not.toHaveBeenCalled();
    answers["/classroom/create-classroom"] = () => [{ status: "success", payload: { _id: "c2" } }];
    await user.click(button("Create & Close"));
    await waitFor(() => expect(push).toHaveBeenCalledWith("/en/u/classes/"));
  });

  it("keeps the next steps closed while a session ends before it starts", async () => {
    answers["/classroom/get-classrooms"] = () => ({
      status: "success",
      payload: { classroom: { ...stored, schedule: [{ day: "1", startTime: "10:00", endTime: "09:30" }] } },
    });
    renderWithTexts(<ClassEditorPage route="duplicate" />);
    await waitFor(() => expect(titleBox().value).not.toBe(""));
    expect(button("Continue").disabled).toBe(true);
    // A later step cannot be reached past an invalid one either.
    expect(button("Pricing").disabled).toBe(true);
    await userEvent.setup().clear(screen.getByLabelText("End Time"));
    expect(button("Continue").disabled).toBe(true);
  });
});
