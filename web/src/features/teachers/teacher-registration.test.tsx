// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NotificationHost } from "@/components/ui/notification-host";
import { loadCatalogue } from "@/i18n/catalogue";
import { type Alert, onAlert } from "@/lib/alerts";
import { createQueryClient, request } from "@/lib/request";
import { TeacherRegistration } from "./teacher-registration";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => ({ back: vi.fn(), push: vi.fn(), replace: vi.fn() }) }));
afterEach(cleanup);

async function fillAndRegister() {
  const messages = await loadCatalogue("en");
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <TeacherRegistration />
        <NotificationHost />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  expect(screen.getByRole("heading", { name: "Teacher Registration" })).toBeTruthy();
  expect(screen.getByText("TEACHER")).toBeTruthy();
  const user = userEvent.setup();
  await user.type(screen.getByLabelText("First Name"), "Samia");
  await user.type(screen.getByLabelText("Last Name"), "Ouali");
  await user.type(screen.getByLabelText("Phone Number"), "0555123456");
  await user.click(screen.getByRole("button", { name: "Generate password" }));
  fireEvent.change(document.querySelector("select") as HTMLSelectElement, { target: { value: "female" } });
  await user.click(screen.getByRole("button", { name: "Register & Create New" }));
}

describe("teacher registration", () => {
  it("registers a teacher account and says so in the teachers' words", async () => {
    vi.mocked(request).mockResolvedValue({
      response: { status: "success", payload: { _id: "t9", cardKey: "K-9" } },
      res: new Response(),
    });
    await fillAndRegister();
    await waitFor(() => expect(request).toHaveBeenCalledTimes(1));
    expect(vi.mocked(request).mock.calls[0]?.[1]).toMatchObject({
      userData: { userType: "teacher", name: "Samia" },
    });
    expect(await screen.findByText("Teacher Created")).toBeTruthy();
    expect(screen.getByText("Teacher has been created successfully.")).toBeTruthy();
  });

  it("warns with the teachers' fallback when the platform does not create the account", async () => {
    const alerts: Alert[] = [];
    const stop = onAlert((shown) => alerts.push(shown));
    vi.mocked(request).mockResolvedValue({ response: { status: "warning" }, res: new Response() });
    await fillAndRegister();
    await waitFor(() =>
      expect(alerts.at(-1)).toMatchObject({ status: "warning", message: "Teacher creation failed!" }),
    );
    // The form keeps what was typed.
    expect((screen.getByLabelText("First Name") as HTMLInputElement).value).toBe("Samia");
    stop();
  });
});
