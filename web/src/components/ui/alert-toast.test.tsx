// @vitest-environment happy-dom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { ThemeProvider } from "next-themes";
import { afterEach, describe, expect, it } from "vitest";
import { alert } from "@/lib/alerts";
import { alertLook } from "./alert-toast";
import { ToastHost } from "./toast-host";

afterEach(cleanup);

describe("alert toasts", () => {
  it.each([
    ["success", "success"],
    ["warning", "warning"],
    ["error", "error"],
    ["information", "information"],
    ["feature", "feature"],
    // A reply's own status words that are no toast status look like an error.
    ["fail", "error"],
    ["", "error"],
    ["toString", "error"],
  ])("status %j has the %s look", (status, look) => {
    expect(alertLook(status)).toBe(look);
  });

  it("shows what library code asks for through the alert channel, and its close button dismisses it", async () => {
    render(
      <ThemeProvider attribute="class">
        <NextIntlClientProvider locale="fr" messages={{}}>
          <ToastHost />
        </NextIntlClientProvider>
      </ThemeProvider>,
    );
    act(() => alert({ status: "warning", message: "Paiement déjà enregistré", position: "top-center" }));
    const toast = await screen.findByText("Paiement déjà enregistré");
    expect(toast.closest("[data-slot=alert-toast]")?.getAttribute("data-status")).toBe("warning");
    await userEvent.setup().click(screen.getByRole("button", { name: "Fermer" }));
    await waitFor(() => expect(screen.queryByText("Paiement déjà enregistré")).toBeNull());
  });
});
