// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadCatalogue } from "@/i18n/catalogue";
import { createQueryClient, request } from "@/lib/request";
import { StaffRegistration } from "./staff-registration";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
const back = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ back, push: vi.fn(), replace: vi.fn() }) }));

beforeEach(() => {
  vi.mocked(request).mockReset();
  back.mockReset();
});
afterEach(cleanup);

const reply = (response: unknown) => ({ response, res: new Response() });

async function renderForm() {
  const messages = await loadCatalogue("en");
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <StaffRegistration />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return userEvent.setup();
}

describe("staff registration", () => {
  it("keeps what was typed when the platform refuses, and empties the form only after a success", async () => {
    vi.mocked(request)
      .mockResolvedValueOnce(reply({ status: "failed", message: "Quota reached" }))
      .mockResolvedValueOnce(reply({ status: "success", payload: { _id: "s1" } }));
    const user = await renderForm();
    expect(screen.getByText("Missing required fields: First Name, Last Name")).toBeTruthy();
    await user.type(screen.getByLabelText("First Name"), "Nadia");
    await user.type(screen.getByLabelText("Last Name"), "Ferhat");
    await user.type(screen.getByLabelText("Salary"), "45000");

    await user.click(screen.getByRole("button", { name: "Register & Create New" }));
    await waitFor(() => expect(request).toHaveBeenCalledTimes(1));
    expect(vi.mocked(request).mock.calls[0]?.[1]).toMatchObject({
      staffData: { name: "Nadia", last: "Ferhat", role: "other", salary: 45000 },
    });
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Register & Create New" })).toHaveProperty("disabled", false),
    );
    expect(screen.getByLabelText<HTMLInputElement>("First Name").value).toBe("Nadia");
    expect(screen.getByLabelText<HTMLInputElement>("Salary").value).toBe("45000");

    await user.click(screen.getByRole("button", { name: "Register & Create New" }));
    await waitFor(() => expect(screen.getByLabelText<HTMLInputElement>("First Name").value).toBe(""));
    expect(screen.getByLabelText<HTMLInputElement>("Salary").value).toBe("");
    expect(back).not.toHaveBeenCalled();
  });

  it("leaves the page after a success of Register & Close", async () => {
    vi.mocked(request).mockResolvedValue(reply({ status: "success", payload: { _id: "s2" } }));
    const user = await renderForm();
    await user.type(screen.getByLabelText("First Name"), "Karim");
    await user.type(screen.getByLabelText("Last Name"), "Saadi");
    await user.click(screen.getByRole("button", { name: "Register & Close" }));
    await waitFor(() => expect(back).toHaveBeenCalled());
    expect(vi.mocked(request).mock.calls[0]?.[1]).toEqual({
      staffData: expect.objectContaining({ name: "Karim", last: "Saadi", role: "other" }),
    });
  });
});
