// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ClassTabProps } from "@/lib/class-unit";
import { request } from "@/lib/request/request";
import calendar from "../../../messages/en/calendar.json";
import classMarks from "../../../messages/en/classMarks.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import { ClassMarksTab } from "./class-marks-tab";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown>;

const student = (id: string, name: string) => ({ _id: id, name, last: "Benali" });
const subject = (title: string, value: number | "N/A") => ({ classroom: { title }, value });

beforeEach(() => {
  sent = [];
  answers = {
    "/mark/get-group-students-classroom-sheet": (body) =>
      (body.pagination as { cursor: string | null }).cursor === null
        ? {
            status: "success",
            payload: {
              students: [
                {
                  student: student("s1", "Amina"),
                  classrooms: { maths: subject("Maths", 10), physics: subject("Physique", 9.99) },
                  total: 10.2,
                },
              ],
              cursor: "1",
              isDone: false,
              semestersNumber: 3,
            },
          }
        : {
            status: "success",
            payload: {
              students: [
                {
                  student: student("s2", "Karim"),
                  classrooms: { maths: subject("Maths", "N/A"), arabic: subject("Arabe", 14) },
                  total: "N/A",
                },
              ],
              cursor: null,
              isDone: true,
            },
          },
    "/mark/get-classroom-marks-sheet": () => ({
      status: "success",
      payload: {
        students: [
          { student: student("s1", "Amina"), grades: { te: { value: 12 }, oral: { value: 8 } }, total: 11 },
        ],
        cursor: null,
        isDone: true,
      },
    }),
    "/mark/get-marks": () => ({ status: "success", payload: { marks: [] } }),
    "/mark/create-mark": () => ({ status: "success", message: "Mark created!" }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    return { response: await answer(body as Record<string, unknown>), res: new Response() };
  });
});
afterEach(cleanup);

function renderTab(props: ClassTabProps) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider
        locale="en"
        messages={{ classMarks, listsTable, calendar, general }}
        timeZone="Africa/Algiers"
      >
        <ClassMarksTab {...props} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const sentTo = (path: string) => sent.filter((call) => call.path === path).map((call) => call.body);
const columnTitles = () => screen.getAllByRole("columnheader").map((header) => header.textContent);

describe("the marks tab of a group", () => {
  it("fixes its subjects from the first page, pages on, and counts the semesters the reply names", async () => {
    const user = userEvent.setup();
    renderTab({ unitId: "g1", kind: "group", unit: { _id: "g1", title: "3AS Sciences" } });
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    expect(screen.getAllByRole("tab").map((tab) => tab.textContent)).toEqual([
      "Semester 1",
      "Semester 2",
      "Semester 3",
    ]);
    expect(columnTitles()).toEqual(["#", "Student", "Maths", "Physique", "Total"]);
    expect(screen.getByText("10.00").className).toContain("text-success");
    expect(screen.getByText("9.99").className).toContain("text-error");
    expect(screen.getByText("1 students · 2 Subjects")).toBeTruthy();

    await user.click(screen.getByRole("button", { name: "Load More" }));
    expect(await screen.findByText("Karim Benali")).toBeTruthy();
    // The later page's "Arabe" has no column of its own.
    expect(columnTitles()).toEqual(["#", "Student", "Maths", "Physique", "Total"]);
    expect(screen.getByText("2 students (All) · 2 Subjects")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();

    await user.click(screen.getByRole("tab", { name: "Semester 2" }));
    await waitFor(() => expect(sentTo("/mark/get-group-students-classroom-sheet")).toHaveLength(3));
    expect(sentTo("/mark/get-group-students-classroom-sheet")[2]).toEqual({
      groupId: "g1",
      semester: 2,
      pagination: { numItems: 25, cursor: null },
    });
  });

  it("searches 400 ms after the last keystroke", async () => {
    const user = userEvent.setup();
    renderTab({ unitId: "g1", kind: "group", unit: { _id: "g1" } });
    await screen.findByText("Amina Benali");
    await user.type(screen.getByRole("searchbox", { name: "Search students..." }), "ami");
    expect(sentTo("/mark/get-group-students-classroom-sheet")).toHaveLength(1);
    await waitFor(() => expect(sentTo("/mark/get-group-students-classroom-sheet")).toHaveLength(2), {
      timeout: 1500,
    });
    expect(sentTo("/mark/get-group-students-classroom-sheet")[1]?.keyword).toBe("ami");
  });
});

describe("the marks tab of a classroom", () => {
  it("offers two semesters, titles its types, and creates a mark without a date with no event", async () => {
    const user = userEvent.setup();
    renderTab({ unitId: "c1", kind: "classroom", unit: { _id: "c1" } });
    expect(await screen.findByText("Amina Benali")).toBeTruthy();
    expect(
      within(screen.getByRole("tablist", { name: "Semester" }))
        .getAllByRole("tab")
        .map((tab) => tab.textContent),
    ).toEqual(["Semester 1", "Semester 2"]);
    expect(columnTitles()).toEqual(["#", "Student", "Test", "Custom", "Total"]);

    await user.click(screen.getByRole("button", { name: "Create Mark" }));
    const form = await screen.findByRole("dialog", { name: "Create Mark" });
    const confirm = within(form).getByRole("button", { name: "Create Mark" });
    expect((confirm as HTMLButtonElement).disabled).toBe(true);
    await user.type(within(form).getByRole("textbox", { name: "Mark Title" }), " Devoir 1 ");
    await user.click(confirm);
    await waitFor(() => expect(sentTo("/mark/create-mark")).toHaveLength(1));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Create Mark" })).toBeNull());
    expect(sentTo("/mark/create-mark")).toEqual([
      {
        classroomId: "c1",
        marks: [{ markData: { title: "Devoir 1", type: "exam", coefficient: 1, maxValue: 20, semester: 1 } }],
      },
    ]);
    // The sheet is read again after the mark is made, and each time it is shown again.
    await waitFor(() => expect(sentTo("/mark/get-classroom-marks-sheet")).toHaveLength(2));
    await user.click(screen.getByRole("tab", { name: "Marks List" }));
    await waitFor(() => expect(sentTo("/mark/get-marks")).toEqual([{ classroomId: "c1", semester: 1 }]));
    await user.click(screen.getByRole("tab", { name: "Semester 2" }));
    await waitFor(() => expect(sentTo("/mark/get-marks")).toHaveLength(2));
    await user.click(screen.getByRole("tab", { name: "Students & Grades" }));
    await waitFor(() => expect(sentTo("/mark/get-classroom-marks-sheet")).toHaveLength(3));
    expect(sentTo("/mark/get-classroom-marks-sheet")[2]).toMatchObject({ semester: 2 });
  });
});
