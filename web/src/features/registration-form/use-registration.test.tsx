// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AccessCardHost } from "@/components/access-card";
import { qrImage } from "@/components/access-card/qr-image";
import { NotificationHost } from "@/components/ui/notification-host";
import { loadCatalogue } from "@/i18n/catalogue";
import { type Alert, onAlert } from "@/lib/alerts";
import { createQueryClient, request } from "@/lib/request";
import { defaultValues } from "./registration-values";
import { type AfterRegistration, useRegistration } from "./use-registration";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/components/access-card/qr-image", () => ({ qrImage: vi.fn(), qrImageForPrint: vi.fn() }));

const values = {
  ...defaultValues(),
  name: "Amina",
  last: "Belkacem",
  phoneNumber: "0555123456",
  password: "Amina.Belkacem42!",
  gender: "female" as const,
};

let registerNow: (after: AfterRegistration) => void = () => {};
const registered = vi.fn();

function Probe() {
  const { register } = useRegistration({
    userType: "student",
    cardRole: "student",
    onRegistered: registered,
  });
  registerNow = (after) => register(values, after);
  return null;
}

async function renderWithHosts() {
  const messages = await loadCatalogue("en");
  const alerts: Alert[] = [];
  const stop = onAlert((shown) => alerts.push(shown));
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <Probe />
        <NotificationHost />
        <AccessCardHost />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return { alerts, stop };
}

const reply = (response: unknown) => vi.mocked(request).mockResolvedValue({ response, res: new Response() });

beforeEach(() => {
  vi.mocked(request).mockReset();
  registered.mockReset();
});
afterEach(cleanup);

describe("registering from the form", () => {
  it("reports a success whose QR image failed, and still shows the card after the page closed", async () => {
    reply({
      status: "success",
      message: "Created.",
      payload: { _id: "p1", cardKey: "K-1", generatedEmail: "amina.belkacem@kelto.localhost" },
    });
    vi.mocked(qrImage).mockRejectedValue(new Error("too long"));
    const { stop } = await renderWithHosts();
    act(() => registerNow("close"));
    const show = await screen.findByRole("button", { name: "Show Card" });
    expect(screen.getByText("Created.")).toBeTruthy();
    expect(registered).toHaveBeenCalledWith("close");
    await userEvent.setup().click(show);
    const dialog = await screen.findByRole("dialog");
    expect(dialog.textContent).toContain("amina.belkacem@kelto.localhost");
    expect(dialog.querySelector('img[alt="Scan for access"]')).toBeNull();
    stop();
  });

  it("warns with the platform's message, or its own, when the reply is not a success", async () => {
    reply({ status: "pending" });
    const { alerts, stop } = await renderWithHosts();
    act(() => registerNow("reset"));
    await waitFor(() =>
      expect(alerts).toEqual([
        { status: "warning", message: "Student creation failed!", position: "top-center" },
      ]),
    );
    expect(registered).not.toHaveBeenCalled();
    stop();
  });

  it("says when a registration got no answer, and sends it again under the same retry key until it succeeds", async () => {
    // The connection drops before the answer: the platform may or may not have created the student.
    vi.mocked(request).mockRejectedValueOnce(new TypeError("Load failed"));
    reply({ status: "success", message: "Created.", payload: { _id: "p1", cardKey: "K-1" } });
    const { alerts, stop } = await renderWithHosts();
    act(() => registerNow("reset"));
    await waitFor(() =>
      expect(alerts).toEqual([
        {
          status: "error",
          message: "The registration could not be sent. Check the connection, then send it again.",
          position: "top-center",
        },
      ]),
    );
    act(() => registerNow("reset"));
    await waitFor(() => expect(registered).toHaveBeenCalledWith("reset"));
    // The next registration, even of the same values, is another person.
    act(() => registerNow("reset"));
    await waitFor(() => expect(request).toHaveBeenCalledTimes(3));
    const [lost, again, next] = vi
      .mocked(request)
      .mock.calls.map(([, body]) => (body as { requestId?: string }).requestId);
    expect(lost).toEqual(expect.any(String));
    expect(again).toBe(lost);
    expect(next).not.toBe(lost);
    stop();
  });
});
