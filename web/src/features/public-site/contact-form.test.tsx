// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import contactForm from "../../../messages/en/contactForm.json";
import schoolTypes from "../../../messages/en/schoolTypes.json";
import { ContactForm, contactFields, supportFields } from "./contact-form";
import { releaseBannerShown } from "./desktop-release-banner";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

let bodies: unknown[] = [];
beforeEach(() => {
  bodies = [];
  vi.mocked(request).mockImplementation(async (_path, body) => {
    bodies.push(body);
    return { response: { status: "success" }, res: new Response() };
  });
});
afterEach(cleanup);

function renderForm(fields: typeof contactFields) {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ contactForm, schoolTypes }} timeZone="UTC">
        <ContactForm fields={fields} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

describe("the contact form", () => {
  it("sends the support page's four fields and then empties them", async () => {
    const user = userEvent.setup();
    renderForm(supportFields);
    expect(screen.queryByLabelText(/Role/)).toBeNull();
    await user.type(screen.getByLabelText(/Representative Name/), "Nadia Saïdi");
    await user.type(screen.getByLabelText(/School Name/), "École Ibn Sina");
    await user.type(screen.getByLabelText(/Phone Number/), "0661223344");
    await user.type(screen.getByLabelText(/Notes/), "Le lecteur ne répond plus");
    await user.click(screen.getByRole("button", { name: "Submit" }));
    await waitFor(() => expect(bodies).toHaveLength(1));
    expect(bodies[0]).toEqual({
      contactData: {
        representativeName: "Nadia Saïdi",
        schoolName: "École Ibn Sina",
        phoneNumber: "0661223344",
        note: "Le lecteur ne répond plus",
      },
    });
    await waitFor(() => expect((screen.getByLabelText(/School Name/) as HTMLInputElement).value).toBe(""));
  });

  it("blocks sending while a required field is empty", async () => {
    const user = userEvent.setup();
    renderForm(contactFields);
    expect(screen.getByText("Representative Name *")).toBeTruthy();
    await user.type(screen.getByLabelText(/Representative Name/), "Nadia Saïdi");
    await user.click(screen.getByRole("button", { name: "Submit" }));
    expect((await screen.findAllByText("This field is required")).length).toBeGreaterThan(1);
    expect(bodies).toEqual([]);
  });
});

it.each([
  [true, null, false],
  [false, null, true],
  [false, "1", false],
])("the release banner in a desktop build %s with %j stored shows: %s", (desktop, stored, shown) => {
  expect(releaseBannerShown(desktop, stored)).toBe(shown);
});
