// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import notifications from "../../../messages/en/notifications.json";
import { NotificationTargetHost } from "./notification-target-host";
import { NotificationsPage } from "./notifications-page";

vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/components/justification", () => ({
  JustificationDialog: (props: { open: boolean; eventId: string; studentId: string; studentName: string }) =>
    props.open ? <p>{`justification ${props.eventId} ${props.studentId} ${props.studentName}`}</p> : null,
}));

const now = Date.now();
const minute = 60_000;

function notification(index: number, fields: Record<string, unknown> = {}) {
  return {
    _id: `n${index}`,
    type: "payment",
    isRead: index >= 3,
    _creationTime: now - index * 10 * minute,
    content: { title: { en: `Title ${index}` }, body: { en: `Body ${index}` } },
    payload: {},
    ...fields,
  };
}

type Body = { filter: string; pagination: { numItems: number; cursor: string | null } };
let bodies: Body[] = [];

beforeEach(() => {
  bodies = [];
  vi.mocked(request).mockImplementation(async (_path, body) => {
    const sent = body as Body;
    bodies.push(sent);
    const first = sent.pagination.cursor === null;
    const list = first
      ? Array.from({ length: 25 }, (_, index) => notification(index))
      : [notification(30, { _id: "n30" })];
    return {
      response: {
        status: "success",
        payload: {
          notifications: list,
          cursor: first ? "c1" : null,
          isDone: !first,
          lastRead: { lastReadAt: now - 25 * minute },
        },
      },
      res: new Response(),
    };
  });
});
afterEach(cleanup);

function renderPage() {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ notifications }} timeZone="UTC">
        <NotificationTargetHost>
          <NotificationsPage />
        </NotificationTargetHost>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

describe("notifications page", () => {
  it("keeps the unread ones without asking again, and marks where the reading stopped", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Title 24");
    expect(screen.getByText("Just now")).toBeTruthy();
    expect(screen.getByText("20m ago")).toBeTruthy();
    // Read 25 minutes ago: rows 0 to 2 came after, row 3 before.
    const divider = screen.getByText("Last read");
    expect(divider.closest("li")?.previousElementSibling?.textContent).toContain("Title 2");
    await user.click(screen.getByRole("button", { name: "All" }));
    expect(
      screen.getAllByRole("listitem").filter((item) => item.textContent?.includes("Title")),
    ).toHaveLength(3);
    await user.click(screen.getByRole("button", { name: "Unread" }));
    expect(screen.getByText("Title 24")).toBeTruthy();
    expect(bodies).toHaveLength(1);
  });

  it("asks for the first ten of a type, then fifteen more from the cursor", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Title 24");
    await user.click(screen.getByRole("button", { name: "Payment" }));
    await waitFor(() => expect(bodies.at(-1)).toMatchObject({ filter: "payment" }));
    await screen.findByText("Title 24");
    await user.click(screen.getByRole("button", { name: "Load more" }));
    await screen.findByText("Title 30");
    expect(bodies.at(-1)).toMatchObject({ filter: "payment", pagination: { numItems: 15, cursor: "c1" } });
    expect(bodies.at(-2)).toMatchObject({ pagination: { numItems: 10, cursor: null } });
    expect(screen.queryByRole("button", { name: "Load more" })).toBeNull();
  });

  it("opens a justification request for the attendance's event and student", async () => {
    vi.mocked(request).mockResolvedValue({
      response: {
        status: "success",
        payload: {
          notifications: [
            notification(1, {
              type: "request",
              payload: {
                attendance: { event: { _id: "e7" }, student: { _id: "s7", name: "Amina", last: "Benali" } },
              },
            }),
          ],
          cursor: null,
          isDone: true,
        },
      },
      res: new Response(),
    });
    const user = userEvent.setup();
    renderPage();
    await user.click(await screen.findByRole("button", { name: /Title 1/ }));
    expect(await screen.findByText("justification e7 s7 Amina Benali")).toBeTruthy();
  });
});
