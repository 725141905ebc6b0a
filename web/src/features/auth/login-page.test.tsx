// @vitest-environment happy-dom
import { cleanup, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Locale } from "@/i18n/routing";
import { loadPage, request } from "@/lib/request";
import { LoginPage } from "./login-page";
import { nonSchoolRefusal } from "./login-reply";
import { renderPage } from "./page-harness";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));
vi.mock("next/navigation", () => ({ useRouter: () => ({ push: vi.fn(), replace: vi.fn() }) }));

beforeEach(() => {
  localStorage.clear();
  vi.mocked(request).mockReset();
  vi.mocked(loadPage).mockReset();
});
afterEach(cleanup);

async function signIn(identifier: string, password = "kelto1234") {
  const user = userEvent.setup();
  const [identifierBox] = screen.getAllByRole("textbox");
  if (identifierBox === undefined) throw new Error("no identifier field");
  await user.type(identifierBox, identifier);
  const passwordBox = document.querySelector<HTMLInputElement>('input[type="password"]');
  if (passwordBox === null) throw new Error("no password field");
  await user.type(passwordBox, password);
  await user.click(screen.getByRole("button", { name: /login|connecter|تسجيل/i }));
}

describe("login page", () => {
  it.each(["en", "fr", "ar"] satisfies Locale[])(
    "refuses a teacher with the %s text and stores nothing",
    async (locale) => {
      vi.mocked(request).mockResolvedValue({
        response: {
          status: "success",
          token: "t",
          payload: { _id: "t1", userType: "teacher", name: "Amine" },
        },
        res: new Response(),
      });
      const page = await renderPage(<LoginPage />, locale);
      await signIn("amine@example.com");
      await waitFor(() => expect(page.alerts).toHaveLength(1));
      expect(page.alerts[0]).toEqual({
        status: "warning",
        message: nonSchoolRefusal[locale],
        position: "top-center",
      });
      expect(localStorage.length).toBe(0);
      expect(loadPage).not.toHaveBeenCalled();
      page.stopAlerts();
    },
  );

  it("shows the field texts and sends nothing for a nine-digit identifier", async () => {
    await renderPage(<LoginPage />);
    await signIn("055012345", "short");
    expect(await screen.findByText("Must be a valid email, phone number, or username")).toBeDefined();
    expect(screen.getByText("Password must be at least 8 characters")).toBeDefined();
    expect(request).not.toHaveBeenCalled();
  });

  it("signs a school in and opens the dashboard, keeping what was typed when the connection drops", async () => {
    vi.mocked(request).mockRejectedValueOnce(new TypeError("Failed to fetch"));
    await renderPage(<LoginPage />);
    await signIn("@oliviers");
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Login" })).toHaveProperty("disabled", false),
    );
    expect(screen.getAllByRole("textbox")[0]).toHaveProperty("value", "@oliviers");

    vi.mocked(request).mockResolvedValueOnce({
      response: {
        status: "success",
        token: "tok",
        payload: { _id: "s1", userType: "school", schoolType: "support" },
      },
      res: new Response(),
    });
    await userEvent.setup().click(screen.getByRole("button", { name: "Login" }));
    await waitFor(() => expect(loadPage).toHaveBeenCalledWith("/en/u/dashboard/"));
    expect(request).toHaveBeenLastCalledWith(
      "/auth/login",
      { identifier: "@oliviers", password: "kelto1234", keepMeLoggedIn: false },
      { locale: "en", method: "POST" },
    );
    expect(localStorage.getItem("kelto.token")).toBe("tok");
  });
});
