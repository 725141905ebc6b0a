// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadCatalogue } from "@/i18n/catalogue";
import { createQueryClient, request } from "@/lib/request";
import { RegistrationForm } from "./registration-form";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
const back = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ back, push: vi.fn(), replace: vi.fn() }) }));

beforeEach(() => {
  vi.mocked(request).mockReset();
  back.mockReset();
});
afterEach(cleanup);

async function renderForm() {
  const messages = await loadCatalogue("en");
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <RegistrationForm userType="student" cardRole="student" />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

describe("the registration form", () => {
  it("lists what is missing, then registers from step one and goes back", async () => {
    vi.mocked(request).mockResolvedValue({
      response: {
        status: "success",
        payload: { _id: "p1", cardKey: "K-1", generatedEmail: "g@kelto.localhost" },
      },
      res: new Response(),
    });
    await renderForm();
    const user = userEvent.setup();
    expect(screen.getByText("Missing required fields: First Name, Last Name, Password, Gender")).toBeTruthy();
    await user.type(screen.getByLabelText("First Name"), "amina");
    await user.type(screen.getByLabelText("Last Name"), "BELKACEM");
    await user.type(screen.getByLabelText("Phone Number"), "(055) 512-3456");
    await user.click(screen.getByRole("button", { name: "Generate password" }));
    const native = document.querySelector<HTMLSelectElement>("select");
    if (native === null) throw new Error("no gender select");
    fireEvent.change(native, { target: { value: "female" } });
    await waitFor(() => expect(screen.queryByText(/Missing required fields/)).toBeNull());
    await user.click(screen.getByRole("button", { name: "Register & Close" }));
    await waitFor(() => expect(request).toHaveBeenCalledTimes(1));
    const [path, body] = vi.mocked(request).mock.calls[0] ?? [];
    expect(path).toBe("/auth/classroom-registration");
    expect(body).toMatchObject({
      userData: { name: "amina", last: "BELKACEM", gender: "female", verificationType: "email" },
      generateNewIdentifier: true,
    });
    expect((body as { userData: { password: string } }).userData.password).toMatch(
      /^Amina\.Belkacem[2-9]{2}.$/,
    );
    await waitFor(() => expect(back).toHaveBeenCalled());
  });
});
