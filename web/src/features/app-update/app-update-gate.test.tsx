// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import appUpdate from "../../../messages/en/appUpdate.json";
import { AppUpdateGate } from "./app-update-gate";
import { useAppUpdate } from "./update-context";
import type { VersionCheck } from "./update-session";

const native = vi.hoisted(() => ({
  desktop: true,
  progress: undefined as ((payload: unknown) => void) | undefined,
  downloadUpdate: vi.fn<(url: string) => Promise<string>>(),
  installUpdate: vi.fn<(path: string) => Promise<void>>(),
}));

vi.mock("@/lib/request", () => ({ isDesktop: () => native.desktop }));
vi.mock("@/lib/desktop/bridge", () => ({
  getDesktopBridge: () => ({
    downloadUpdate: native.downloadUpdate,
    installUpdate: native.installUpdate,
    onUpdateProgress: async (listener: (payload: unknown) => void) => {
      native.progress = listener;
      return () => {
        native.progress = undefined;
      };
    },
  }),
}));

function Reporter({ check }: { check: VersionCheck }) {
  const { report, latestLabel, available } = useAppUpdate();
  return (
    <button type="button" onClick={() => report(check)}>
      {available ? `offered ${latestLabel ?? "?"}` : "report"}
    </button>
  );
}

async function showGate(check: VersionCheck) {
  render(
    <NextIntlClientProvider locale="en" messages={{ appUpdate }}>
      <AppUpdateGate>
        <Reporter check={check} />
      </AppUpdateGate>
    </NextIntlClientProvider>,
  );
  await act(async () => fireEvent.click(screen.getByRole("button", { name: "report" })));
}

beforeEach(() => {
  native.desktop = true;
  native.downloadUpdate.mockReset();
  native.installUpdate.mockReset();
});
afterEach(cleanup);

describe("update gate", () => {
  it("explains a required update that names no download, and leaves the native side alone", async () => {
    await showGate({ updateRequired: true, latestVersion: 2_003_000 });
    const dialog = screen.getByRole("alertdialog", { name: "Update required" });
    expect(dialog.textContent).toContain(appUpdate.body);
    expect(screen.getByText("offered 2.3.0").closest("[inert]")).not.toBeNull();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Download update" })));
    expect(dialog.textContent).toContain("No download is available for this version yet.");
    expect(dialog.querySelector("[data-badge]")?.getAttribute("data-badge")).toBe("error");
    expect(screen.getByRole("button", { name: "Try again" })).toBeTruthy();
    expect(native.downloadUpdate).not.toHaveBeenCalled();
  });

  it("shows the download's progress, then installs the file", async () => {
    let finish: (path: string) => void = () => undefined;
    native.downloadUpdate.mockImplementation(() => new Promise((resolve) => (finish = resolve)));
    native.installUpdate.mockResolvedValue(undefined);
    await showGate({ updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" });

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Download update" })));
    expect(screen.queryByRole("button", { name: "Download update" })).toBeNull();
    act(() => native.progress?.({ downloaded: 1_572_864, total: 12_582_912, percent: 12.5, done: false }));
    expect(screen.getByText("1.5MB/ 12.0MB")).toBeTruthy();

    await act(async () => finish("/tmp/kelto.deb"));
    expect(native.installUpdate).toHaveBeenCalledWith("/tmp/kelto.deb");
    expect(screen.getByText("Installing… the app will restart")).toBeTruthy();
  });

  it("offers an update that is not required without covering the page", async () => {
    await showGate({ latestVersion: 2_003_000 });
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(screen.getByRole("button", { name: "offered 2.3.0" }).closest("[inert]")).toBeNull();
  });

  it("reloads in a plain browser", async () => {
    native.desktop = false;
    const reload = vi.fn();
    vi.spyOn(window, "location", "get").mockReturnValue({ ...window.location, reload });
    await showGate({ updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Reload" })));
    expect(reload).toHaveBeenCalledOnce();
    expect(native.downloadUpdate).not.toHaveBeenCalled();
    vi.restoreAllMocks();
  });
});

function NeutralProbe() {
  const update = useAppUpdate();
  update.startUpdate();
  update.report({ updateRequired: true });
  return <p>{`${update.available} ${update.required} ${update.phase} ${update.latestLabel}`}</p>;
}

describe("useAppUpdate outside the gate", () => {
  it("is neutral", () => {
    render(<NeutralProbe />);
    expect(screen.getByText("false false idle null")).toBeTruthy();
  });
});
