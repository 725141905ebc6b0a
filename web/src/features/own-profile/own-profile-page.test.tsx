// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import { readAccounts, readSession } from "@/lib/session";
import { uploadFiles } from "@/lib/uploads";
import profile from "../../../messages/en/profile.json";
import Register from "../../../messages/en/Register.json";
import { OwnProfilePage } from "./own-profile-page";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/uploads", async (original) => ({
  ...(await original<typeof import("@/lib/uploads")>()),
  uploadFiles: vi.fn(),
}));

const stored = "https://storage.kelto.localhost/public/old.png";
const account = {
  _id: "a1",
  name: "El Fadjr",
  username: "elfadjr",
  email: "elfadjr@kelto.localhost",
  phone: "0550000001",
  userType: "school",
  verificationType: "email",
  profilePicture: stored,
};

let bodies: Record<string, unknown>[] = [];
let alerts: Alert[] = [];
let stopAlerts = () => {};

beforeEach(() => {
  bodies = [];
  alerts = [];
  stopAlerts = onAlert((shown) => alerts.push(shown));
  localStorage.setItem("currentAccount", JSON.stringify(account));
  localStorage.setItem(
    "accounts",
    JSON.stringify([
      { ...account, token: "t1" },
      { _id: "a2", name: "Other" },
    ]),
  );
  vi.mocked(request).mockImplementation(async (_path, body) => {
    const sent = body as { userData: Record<string, unknown> };
    bodies.push(sent);
    return {
      response: {
        status: "success",
        payload: { ...sent.userData, phone: sent.userData.phoneNumber ?? "0550000001" },
      },
      res: new Response(),
    };
  });
  URL.createObjectURL = vi.fn(() => "blob:kelto://localhost/preview");
  URL.revokeObjectURL = vi.fn();
});
afterEach(() => {
  stopAlerts();
  cleanup();
  localStorage.clear();
});

function renderPage() {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ profile, Register }} timeZone="UTC">
        <OwnProfilePage />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const picture = new File(["png"], "me.png", { type: "image/png" });
const pictureInput = () => document.querySelector<HTMLInputElement>('input[type="file"]') as HTMLInputElement;

describe("own profile", () => {
  it("saves the changed fields but not the verified e-mail, then disables the button again", async () => {
    const user = userEvent.setup();
    renderPage();
    const save = await screen.findByRole("button", { name: "Save Changes" });
    expect((save as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByPlaceholderText("Enter your email") as HTMLInputElement).disabled).toBe(true);
    expect(screen.getByText("This field is verified and cannot be changed")).toBeTruthy();

    await user.type(screen.getByPlaceholderText("Tell us about yourself..."), "Primaire et moyen");
    await user.click(save);
    await waitFor(() => expect(bodies).toHaveLength(1));
    expect(bodies[0]).toEqual({
      id: "a1",
      userData: {
        description: "Primaire et moyen",
        socialLinks: { website: "", facebook: "", instagram: "" },
        profilePicture: stored,
        phoneNumber: "0550000001",
      },
    });
    await waitFor(() => expect((save as HTMLButtonElement).disabled).toBe(true));
    expect(readSession()?.description).toBe("Primaire et moyen");
    expect(alerts.at(-1)).toMatchObject({ status: "success", message: "Profile updated!" });
  });

  it("stores an uploaded picture for this account and sends it alone", async () => {
    vi.mocked(uploadFiles).mockResolvedValue(["https://storage.kelto.localhost/public/new.png"]);
    renderPage();
    await screen.findByRole("button", { name: "Save Changes" });
    await userEvent.upload(pictureInput(), picture);
    await waitFor(() =>
      expect(bodies).toEqual([{ id: "a1", userData: { profilePicture: expect.any(String) } }]),
    );
    expect(readSession()?.profilePicture).toBe("https://storage.kelto.localhost/public/new.png");
    expect(readAccounts().map((entry) => entry.profilePicture)).toEqual([
      "https://storage.kelto.localhost/public/new.png",
      undefined,
    ]);
  });

  it("says when a picture fails, keeps the stored one, and a later save never sends the preview", async () => {
    vi.mocked(uploadFiles).mockRejectedValue(new Error("Failed to upload file to storage"));
    const user = userEvent.setup();
    renderPage();
    await screen.findByRole("button", { name: "Save Changes" });
    await userEvent.upload(pictureInput(), picture);
    await waitFor(() => expect(alerts.at(-1)).toMatchObject({ status: "error" }));
    expect(screen.queryByText(/Uploading photo/)).toBeNull();
    expect(readSession()?.profilePicture).toBe(stored);

    await user.type(screen.getByPlaceholderText("Enter your username"), "2");
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    await waitFor(() => expect(bodies).toHaveLength(1));
    expect((bodies[0] as { userData: { profilePicture: string } }).userData.profilePicture).toBe(stored);
    expect(JSON.stringify(bodies[0])).not.toContain("elfadjr2");
  });
});
