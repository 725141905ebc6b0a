// @vitest-environment happy-dom
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { tokenStore } from "@/lib/storage";
import { AuthGuard } from "./auth-guard";
import { renderPage } from "./page-harness";

const replace = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ replace }) }));

beforeEach(() => {
  localStorage.clear();
  replace.mockReset();
  window.history.replaceState(null, "", "/ar/u/students/student/?_id=42");
});
afterEach(cleanup);

describe("authentication guard", () => {
  it("holds the page behind a spinner and sends a visitor without a token to login with the way back", async () => {
    await renderPage(
      <AuthGuard locale="ar">
        <p>Students</p>
      </AuthGuard>,
      "ar",
    );
    await waitFor(() =>
      expect(replace).toHaveBeenCalledWith(
        `/ar/login/?callback=${encodeURIComponent("/ar/u/students/student/?_id=42")}`,
      ),
    );
    expect(screen.getByRole("status").getAttribute("aria-label")).toBe("جارٍ التحميل");
    expect(screen.queryByText("Students")).toBeNull();
  });

  it("shows the page once a token is found", async () => {
    tokenStore.set("token");
    await renderPage(
      <AuthGuard locale="en">
        <p>Students</p>
      </AuthGuard>,
    );
    expect(await screen.findByText("Students")).toBeDefined();
    expect(replace).not.toHaveBeenCalled();
  });
});
