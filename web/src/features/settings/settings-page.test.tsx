// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { LocaleContextProvider } from "@/components/locale-context";
import { pinLockStore } from "@/features/pin-lock/pin-lock";
import { request } from "@/lib/request/request";
import settingsMessages from "../../../messages/en/settings.json";
import { SettingsPage } from "./settings-page";

const push = vi.fn();
vi.mock("next/navigation", () => ({ useRouter: () => ({ push, replace: vi.fn() }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Sent = { path: string; body: { settingsData?: Record<string, unknown> } };
let sent: Sent[] = [];
let stored: Record<string, unknown> = {};

beforeEach(() => {
  sent = [];
  push.mockReset();
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Sent["body"] });
    if (path === "/classroom/get-settings") {
      return { response: { status: "success", payload: { settings: stored } }, res: new Response() };
    }
    return { response: { status: "success", message: "Settings updated!" }, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

function renderPage(schoolType = "private") {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", userType: "school", schoolType }));
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ settings: settingsMessages }} timeZone="UTC">
        <LocaleContextProvider locale="en">
          <SettingsPage />
        </LocaleContextProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const saves = () =>
  sent.filter((call) => call.path === "/classroom/update-settings").map((call) => call.body.settingsData);
const record = {
  _id: "s1",
  allowTeacherToPost: true,
  payForOnlyPresence: true,
  refDate: "",
  receiptFooter: "Merci",
};

async function typeDigits(user: ReturnType<typeof userEvent.setup>, group: string, digits: string) {
  // The dialog moves the focus to the first box shortly after each step begins.
  await new Promise((resolve) => setTimeout(resolve, 150));
  const [first] = screen.getByRole("group", { name: group }).querySelectorAll("input");
  await user.click(first as HTMLInputElement);
  await user.keyboard(digits);
}

describe("school settings", () => {
  it("asks a school without a PIN for one at once, saves it, and tells the PIN lock", async () => {
    stored = { ...record, classroomCode: "  " };
    const user = userEvent.setup();
    renderPage();
    await screen.findByRole("heading", { name: "Enter New PIN" });
    expect(screen.queryByRole("button", { name: "Back" })).toBeNull();
    await typeDigits(user, "Enter New PIN", "4821");
    await waitFor(() => expect(saves()).toHaveLength(1));
    await screen.findByText("PIN Changed Successfully");
    expect(saves()).toEqual([{ ...record, classroomCode: "4821" }]);
    expect(pinLockStore.getState()).toMatchObject({ hasPin: true, classroomCode: "4821" });
  });

  it("applies permissions without the PIN, keeps the PIN for the next change, and refuses a wrong one", async () => {
    stored = { ...record, classroomCode: "1234" };
    const user = userEvent.setup();
    renderPage();
    const post = await screen.findByRole("switch", { name: "Publication Permission" });
    await user.click(post);
    await user.click(screen.getByRole("button", { name: "Apply Changes" }));
    await waitFor(() => expect(saves()).toHaveLength(1));
    expect(saves()[0]).toEqual({
      _id: "s1",
      allowTeacherToPost: false,
      payForOnlyPresence: true,
      refDate: "1",
      receiptFooter: "Merci",
    });

    await user.click(screen.getByRole("button", { name: "Security" }));
    await user.click(screen.getByRole("button", { name: "Reset PIN Code" }));
    await typeDigits(user, "Enter Current PIN", "9999");
    await screen.findByText("Incorrect PIN. Please try again.");
    expect(screen.queryByRole("heading", { name: "Enter New PIN" })).toBeNull();
    await typeDigits(user, "Enter Current PIN", "1234");
    await screen.findByRole("heading", { name: "Enter New PIN" });
  });

  it.each([
    ["support", true],
    ["formation", false],
  ])("shows the session payment method to a %s school: %s", async (schoolType, shown) => {
    stored = { ...record, classroomCode: "1234" };
    renderPage(schoolType);
    await screen.findByRole("switch", { name: "Publication Permission" });
    expect(screen.queryByText("Session Payment Method") !== null).toBe(shown);
  });
});

it("stores the regional preferences and moves to the chosen language", async () => {
  stored = { ...record, classroomCode: "1234" };
  window.history.replaceState(null, "", "/en/u/settings/");
  const user = userEvent.setup();
  renderPage();
  await user.click(screen.getByRole("tab", { name: "General Settings" }));
  await user.click(await screen.findByRole("combobox", { name: "Language" }));
  await user.click(await screen.findByRole("option", { name: "Français" }));
  await user.click(screen.getByRole("button", { name: "Apply Changes" }));
  expect(JSON.parse(localStorage.getItem("settings_regional") ?? "{}")).toMatchObject({
    language: "fr",
    timezone: "gmt+1",
  });
  expect(push).toHaveBeenCalledWith("/fr/u/settings/");
});
