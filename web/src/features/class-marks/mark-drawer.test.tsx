// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import classMarks from "../../../messages/en/classMarks.json";
import { MarkDrawer } from "./mark-drawer";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];
let answers: Record<string, (body: Record<string, unknown>) => unknown>;
let alerts: string[] = [];
let stopListening = () => {};

const rows = [
  {
    student: { _id: "s1", name: "Amina", last: "Benali" },
    value: "14",
    attendance: { isPresent: true, event: { _id: "ev-1" } },
  },
  {
    student: { _id: "s2", name: "Yacine", last: "Haddad" },
    value: null,
    attendance: { isPresent: null, event: { _id: "ev-1" } },
  },
  { student: { _id: "s3", name: "Lina", last: "Mansouri" }, value: 9 },
];

beforeEach(() => {
  sent = [];
  alerts = [];
  stopListening = onAlert((shown) => alerts.push(shown.message));
  answers = {
    "/mark/get-mark": () => ({
      status: "success",
      payload: {
        students: rows,
        isDone: true,
        cursor: null,
        mark: { _id: "m1", title: "Composition", type: "exam", coefficient: 2, maxValue: 20, event: "ev-1" },
      },
    }),
    "/mark/update-student-mark": () => ({ status: "success", message: "Mark saved!" }),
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
  stopListening();
});

function renderDrawer(mark: Parameters<typeof MarkDrawer>[0]["mark"]) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ classMarks }} timeZone="Africa/Algiers">
        <MarkDrawer mark={mark} open onOpenChange={() => {}} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const graded = () =>
  sent.filter((call) => call.path === "/mark/update-student-mark").map((call) => call.body);

describe("the mark drawer", () => {
  it("opened from an id alone, heads itself from the read mark and lists its students", async () => {
    renderDrawer({ _id: "m1" });
    const drawer = await screen.findByRole("dialog", { name: "Composition" });
    expect(sent[0]).toEqual({
      path: "/mark/get-mark",
      body: { markId: "m1", pagination: { numItems: 25, cursor: null } },
    });
    expect(within(drawer).getByText("Exam")).toBeTruthy();
    expect(within(drawer).getByText("Coefficient: 2")).toBeTruthy();
    expect(await within(drawer).findByText("Amina Benali")).toBeTruthy();
    expect(within(drawer).getByRole("button", { name: "Presence of Amina Benali" }).textContent).toBe(
      "Present",
    );
    expect(within(drawer).getByRole("button", { name: "Presence of Yacine Haddad" }).textContent).toBe("—");
    // A mark taken outside a session has no presence to give.
    expect(within(drawer).queryByRole("button", { name: "Presence of Lina Mansouri" })).toBeNull();
  });

  it("clamps a grade to the scale when the field is left, and sends nothing for the stored one", async () => {
    renderDrawer({ _id: "m1", title: "Composition", maxValue: 20, event: "ev-1" });
    const field = (await screen.findByRole("spinbutton", {
      name: "Mark of Amina Benali",
    })) as HTMLInputElement;
    fireEvent.change(field, { target: { value: "14" } });
    fireEvent.blur(field);
    expect(graded()).toEqual([]);
    fireEvent.change(field, { target: { value: "25" } });
    fireEvent.blur(field);
    expect(field.value).toBe("20");
    await waitFor(() =>
      expect(graded()).toEqual([
        {
          markId: "m1",
          markData: [{ markValue: 20, userId: "s1", attendanceData: { isPresent: true } }],
          eventId: "ev-1",
        },
      ]),
    );
    const outside = screen.getByRole("spinbutton", { name: "Mark of Lina Mansouri" });
    fireEvent.change(outside, { target: { value: "11" } });
    fireEvent.blur(outside);
    await waitFor(() =>
      expect(graded()[1]).toMatchObject({ markData: [{ attendanceData: { isPresent: null } }] }),
    );
  });

  it("marks an ungraded student present without giving them a mark", async () => {
    const user = userEvent.setup();
    renderDrawer({ _id: "m1", title: "Composition", event: "ev-1" });
    const button = await screen.findByRole("button", { name: "Presence of Yacine Haddad" });
    await user.click(button);
    expect(button.textContent).toBe("Present");
    await waitFor(() =>
      expect(graded()[0]).toMatchObject({
        markData: [{ markValue: null, userId: "s2", attendanceData: { isPresent: true } }],
      }),
    );
  });

  it("puts a grade and a presence back, and says so, when the server refuses them", async () => {
    const user = userEvent.setup();
    let refuse: (error: Error) => void = () => {};
    answers["/mark/update-student-mark"] = () =>
      new Promise((_, reject) => {
        refuse = reject;
      });
    renderDrawer({ _id: "m1", title: "Composition", maxValue: 20, event: "ev-1" });
    const presence = await screen.findByRole("button", { name: "Presence of Amina Benali" });
    await user.click(presence);
    expect(presence.textContent).toBe("Absent");
    refuse(new Error("offline"));
    await waitFor(() => expect(presence.textContent).toBe("Present"));
    expect(alerts).toContain("The change was not saved, so it was put back.");

    answers["/mark/update-student-mark"] = () => ({ status: "error", message: "Refused" });
    const field = screen.getByRole("spinbutton", { name: "Mark of Amina Benali" }) as HTMLInputElement;
    fireEvent.change(field, { target: { value: "17" } });
    fireEvent.blur(field);
    expect(field.value).toBe("17");
    await waitFor(() => expect(field.value).toBe("14"));
  });
});
