// @vitest-environment happy-dom
import { cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request";
import { AccountVerificationPage } from "./account-verification-page";
import { renderPage } from "./page-harness";
import { ResetPasswordPage } from "./reset-password-page";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn(), replace: vi.fn() }) }));

function answer(response: unknown) {
  vi.mocked(request).mockResolvedValue({ response, res: new Response() });
}

function openAt(query: string) {
  window.history.replaceState(null, "", `/en/account-verification/?${query}`);
}

beforeEach(() => {
  vi.mocked(request).mockReset();
  answer({ status: "success", message: "Code sent" });
});
afterEach(cleanup);

const sent = () => vi.mocked(request).mock.calls.map(([path, body]) => [path, body]);

describe("account verification", () => {
  it("sends an e-mail code as soon as the page opens", async () => {
    openAt("email=s%40example.com&phone=0550112233&type=email&userId=s1");
    await renderPage(<AccountVerificationPage />);
    await waitFor(() => expect(sent()).toEqual([["/auth/send-otp", { userId: "s1", sendWhere: "email" }]]));
    expect(screen.getByText("s@example.com")).toBeDefined();
  });

  it("sends by SMS at once after a registration that chose SMS", async () => {
    openAt("email=s%40example.com&phone=0550112233&type=phone&userId=s1&validationMethod=sms");
    await renderPage(<AccountVerificationPage />);
    await waitFor(() => expect(sent()).toEqual([["/auth/send-otp", { userId: "s1", sendWhere: "sms" }]]));
  });

  it("waits for a method and Resend Code on a phone account, and sends e-mail at once after switching", async () => {
    openAt("email=s%40example.com&phone=0550112233&type=phone&userId=s1");
    const user = userEvent.setup();
    await renderPage(<AccountVerificationPage />);
    await screen.findByText("0550112233");
    await user.click(screen.getByRole("button", { name: "Send code via WhatsApp" }));
    expect(sent()).toEqual([]);
    const [resend] = screen.getAllByRole("button", { name: "Resend Code" });
    if (resend === undefined) throw new Error("no Resend Code button");
    await user.click(resend);
    await waitFor(() =>
      expect(sent()).toEqual([["/auth/send-otp", { userId: "s1", sendWhere: "whatsapp" }]]),
    );

    await user.click(screen.getAllByRole("button", { name: "Resend Code" }).at(-1) as HTMLElement);
    await waitFor(() => expect(sent()).toHaveLength(2));
    expect(sent()[1]).toEqual(["/auth/send-otp", { userId: "s1", sendWhere: "email" }]);
    expect(screen.queryByRole("button", { name: "Send code via SMS" })).toBeNull();
  });
});

describe("password reset search", () => {
  it.each([
    ["a body that is not a list", { status: "success", payload: [] }],
    ["an empty list", []],
  ])("shows No users found. for %s", async (_case, response) => {
    window.history.replaceState(null, "", "/en/reset-password/");
    answer(response);
    const user = userEvent.setup();
    await renderPage(<ResetPasswordPage />);
    await user.type(screen.getByRole("textbox"), "nobody@example.com");
    await user.click(screen.getByRole("button", { name: "Search" }));
    expect(await screen.findByText("No users found.")).toBeDefined();
    expect(sent()).toEqual([["/auth/get-users-by-email", { email: "nobody@example.com" }]]);
  });

  it("lists the accounts found and asks for a link for the one chosen", async () => {
    window.history.replaceState(null, "", "/en/reset-password/");
    answer([
      { _id: "s1", name: "Les Oliviers", email: "o@example.com", phone: "0550112233", userType: "school" },
      { name: "no id" },
    ]);
    const user = userEvent.setup();
    await renderPage(<ResetPasswordPage />);
    await user.type(screen.getByRole("textbox"), "o@example.com");
    await user.click(screen.getByRole("button", { name: "Search" }));
    await screen.findByText("Les Oliviers");
    answer({ status: "success", message: "Link sent" });
    await user.click(screen.getByRole("button", { name: "Reset Password" }));
    await waitFor(() => expect(sent().at(-1)).toEqual(["/auth/forget-password", { userId: "s1" }]));
  });
});
