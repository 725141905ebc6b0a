// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NotificationTargetHost } from "@/features/notifications";
import { createQueryClient } from "@/lib/request";
import { request } from "@/lib/request/request";
import notifications from "../../../messages/en/notifications.json";
import { NotificationsBell } from "./notifications-bell";

const push = vi.hoisted(() => vi.fn());
vi.mock("next/navigation", () => ({ useRouter: () => ({ push }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

function notification(index: number, type = "post") {
  return {
    _id: `n${index}`,
    type,
    isRead: index !== 2,
    _creationTime: 1_767_000_000_000,
    content: { title: { en: `Title ${index}` }, body: { en: `Body ${index}` } },
    payload: {},
  };
}

function showBell() {
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ notifications }} timeZone="Africa/Algiers">
        <NotificationTargetHost>
          <NotificationsBell />
        </NotificationTargetHost>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return screen.getByRole("button", { name: "Notifications" });
}

afterEach(() => {
  cleanup();
  vi.mocked(request).mockReset();
  push.mockReset();
});

describe("notifications bell", () => {
  it("reads the newest five when opened, marks unread ones and opens the inbox from its row", async () => {
    const sent = [
      notification(0, "inbox"),
      ...Array.from({ length: 6 }, (_, index) => notification(index + 1)),
    ];
    vi.mocked(request).mockResolvedValue({
      response: { status: "success", payload: { notifications: sent } },
      res: new Response(),
    });
    const bell = showBell();
    expect(screen.queryByText(notifications.unreadMark)).toBeNull();
    expect(request).not.toHaveBeenCalled();

    await act(async () => fireEvent.click(bell));
    expect(request).toHaveBeenCalledWith(
      "/common/get-notifications",
      { filter: "", keyword: "", pagination: { numItems: 5, cursor: null } },
      expect.objectContaining({ locale: "en" }),
    );
    const panel = screen.getByRole("dialog");
    expect(within(panel).getAllByRole("listitem")).toHaveLength(5);
    expect(within(panel).queryByText("Title 5")).toBeNull();
    expect(screen.getByText(notifications.unreadMark)).toBeTruthy();

    // A post's row waits for its drawer; the inbox row opens the inbox.
    expect(within(panel).queryByRole("button", { name: /Title 1/ })).toBeNull();
    await act(async () => fireEvent.click(within(panel).getByRole("button", { name: /Title 0/ })));
    expect(push).toHaveBeenCalledWith("/en/u/inbox/");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("shows the empty state when the read fails", async () => {
    vi.mocked(request).mockRejectedValue(new Error("Network or authentication error"));
    showBell();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Notifications" })));
    expect(screen.getByText(notifications.empty)).toBeTruthy();
  });
});
