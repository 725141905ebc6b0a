// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type {
  DesktopBridge,
  EnrolmentProgress,
  EnrolmentResult,
  FingerprintStatus,
} from "@/lib/desktop/bridge";
import { createQueryClient } from "@/lib/request";
import { request } from "@/lib/request/request";
import fingerprint from "../../../messages/en/fingerprint.json";
import { FingerprintEnrolmentDialog } from "./fingerprint-enrolment-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
const reader = vi.hoisted(() => ({ current: undefined as unknown }));
vi.mock("@/lib/desktop/bridge", () => ({ getDesktopBridge: () => reader.current }));

function status(state: FingerprintStatus["state"], error: string | null = null): FingerprintStatus {
  return { state, deviceName: "Reader", deviceCount: 1, error, checkedAt: 1 };
}

function deferred<Value>() {
  let resolve!: (value: Value) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<Value>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

function fakeReader(fingerprintSupported = true) {
  const progress: { send?: (event: EnrolmentProgress) => void } = {};
  const unsubscribe = vi.fn();
  const fake = {
    hardwareCapabilities: vi.fn(async () => ({
      qrScanner: true,
      fingerprint: fingerprintSupported,
      cardReader: false,
      labelPrinter: false,
    })),
    openFingerprint: vi.fn(async () => status("ready")),
    closeFingerprint: vi.fn(async () => status("ready")),
    enrolFingerprint: vi.fn(
      async (): Promise<EnrolmentResult> => ({ template: "T3", version: "nbis-1", quality: null }),
    ),
    onFingerprintProgress: vi.fn(async (callback: (event: EnrolmentProgress) => void) => {
      progress.send = callback;
      return unsubscribe;
    }),
  };
  reader.current = fake as Partial<DesktopBridge>;
  return { fake, progress, unsubscribe };
}

const student = { _id: "s1", name: "Amina", last: "Benali" };
const savedThumb = { _id: "f1", finger: "left-thumb", createdAt: Date.UTC(2026, 11, 1) };

type Replies = Record<string, unknown[]>;

/** Answers each operation with the next of its replies; a reply that is an Error rejects. */
function platform(replies: Replies) {
  vi.mocked(request).mockImplementation(async (path) => {
    const next = replies[path]?.shift();
    if (next instanceof Error) throw next;
    return { response: next ?? { status: "success", payload: {} }, res: new Response() };
  });
}

const list = (...fingerprints: unknown[]) => ({ status: "success", payload: { fingerprints } });

function Harness({ open, onOpenChange }: { open: boolean; onOpenChange: (open: boolean) => void }) {
  return (
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ fingerprint }} timeZone="Africa/Algiers">
        <FingerprintEnrolmentDialog open={open} onOpenChange={onOpenChange} student={student} />
      </NextIntlClientProvider>
    </QueryClientProvider>
  );
}

async function showDialog(onOpenChange = vi.fn()) {
  const view = render(<Harness open={false} onOpenChange={onOpenChange} />);
  await act(async () => view.rerender(<Harness open onOpenChange={onOpenChange} />));
  return { dialog: screen.getByRole("dialog"), onOpenChange, view };
}

const listCalls = () => vi.mocked(request).mock.calls.filter(([path]) => path === "/fingerprint/list");

beforeEach(() => {
  vi.mocked(request).mockReset();
});
afterEach(cleanup);

describe("fingerprint enrolment dialog", () => {
  it("gives the reader back while closed, and lists the saved fingers on opening", async () => {
    const { fake } = fakeReader();
    platform({ "/fingerprint/list": [list(savedThumb)] });
    const { dialog } = await showDialog();

    expect(fake.closeFingerprint).toHaveBeenCalledTimes(1);
    expect(request).toHaveBeenCalledWith(
      "/fingerprint/list",
      { userId: "s1" },
      expect.objectContaining({ skipDebounce: true }),
    );
    expect(within(dialog).getByText("Amina Benali")).toBeTruthy();
    const row = within(dialog).getByRole("listitem");
    expect(within(row).getByText("Left thumb")).toBeTruthy();
    expect(within(dialog).getByRole("button", { name: "Left thumb" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    expect(within(dialog).getByRole("button", { name: "Right thumb" }).getAttribute("aria-pressed")).toBe(
      "false",
    );
    expect(within(dialog).getAllByRole("button", { pressed: false })).toHaveLength(9);
  });

  it("captures with progress, cannot be closed until saved, and reports a replaced finger", async () => {
    const { fake, progress, unsubscribe } = fakeReader();
    const enrolment = deferred<EnrolmentResult>();
    fake.enrolFingerprint.mockReturnValue(enrolment.promise);
    const saved = deferred<unknown>();
    vi.mocked(request).mockImplementation(async (path) => {
      if (path === "/fingerprint/save") return { response: await saved.promise, res: new Response() };
      return { response: list(savedThumb), res: new Response() };
    });
    const { dialog, onOpenChange } = await showDialog();
    fake.closeFingerprint.mockClear();

    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Left thumb" })));
    expect(screen.getByText("Place the Left thumb on the reader")).toBeTruthy();
    expect(screen.getByText("0 of 3")).toBeTruthy();
    expect(fake.enrolFingerprint).toHaveBeenCalledWith();

    await act(async () => progress.send?.({ captured: 2, required: 3, quality: null, error: null }));
    expect(screen.getByText("2 of 3")).toBeTruthy();
    const dots = screen.getByTestId("capture-dots").children;
    expect([...dots].map((dot) => dot.getAttribute("data-filled"))).toEqual(["true", "true", "false"]);

    // Busy: no close button, and Escape is refused.
    expect(screen.queryByRole("button", { name: /close/i })).toBeNull();
    await act(async () => fireEvent.keyDown(screen.getByRole("dialog"), { key: "Escape" }));
    expect(onOpenChange).not.toHaveBeenCalled();

    await act(async () => enrolment.resolve({ template: "T3", version: "nbis-1", quality: null }));
    expect(screen.getByText(fingerprint.saving)).toBeTruthy();
    expect(request).toHaveBeenCalledWith(
      "/fingerprint/save",
      { userId: "s1", finger: "left-thumb", template: "T3", version: "nbis-1" },
      expect.objectContaining({ skipDebounce: true }),
    );
    expect(fake.closeFingerprint).not.toHaveBeenCalled();

    await act(async () => saved.resolve({ status: "success", payload: { replaced: true } }));
    expect(screen.getByText("Left thumb updated")).toBeTruthy();
    expect(listCalls()).toHaveLength(2);
    expect(unsubscribe).toHaveBeenCalled();
    expect(fake.closeFingerprint).toHaveBeenCalledTimes(1);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: fingerprint.back })));
    expect(within(screen.getByRole("dialog")).getAllByRole("listitem")).toHaveLength(1);
    expect(screen.getByRole("button", { name: /close/i })).toBeTruthy();
  });

  it("says a new finger was saved, with its quality when the reader gave one", async () => {
    const { fake } = fakeReader();
    fake.enrolFingerprint.mockResolvedValue({ template: "T9", version: "nbis-1", quality: 71 });
    platform({
      "/fingerprint/list": [list(), list({ ...savedThumb, _id: "f2", finger: "right-index" })],
      "/fingerprint/save": [{ status: "success", payload: { replaced: false } }],
    });
    const { dialog } = await showDialog();
    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Right index" })));
    expect(screen.getByText("Right index saved")).toBeTruthy();
    expect(request).toHaveBeenCalledWith(
      "/fingerprint/save",
      { userId: "s1", finger: "right-index", template: "T9", version: "nbis-1", quality: 71 },
      expect.anything(),
    );
  });

  const failures: [string, (fake: ReturnType<typeof fakeReader>["fake"]) => void, string, Replies?][] = [
    [
      "an unplugged reader",
      (fake) => fake.openFingerprint.mockResolvedValue(status("disconnected")),
      "Not connected",
    ],
    [
      "a reader in use elsewhere",
      (fake) => fake.openFingerprint.mockResolvedValue(status("error", "open-failed")),
      fingerprint.errors.openFailed,
    ],
    [
      "no finger for 60 s",
      (fake) => fake.enrolFingerprint.mockRejectedValue("timeout"),
      fingerprint.errors.timeout,
    ],
    [
      "captures that differ",
      (fake) => fake.enrolFingerprint.mockRejectedValue("captures-differ"),
      fingerprint.errors.capturesDiffer,
    ],
    [
      "a failed save",
      () => {},
      fingerprint.errors.unknown,
      { "/fingerprint/save": [new Error("Network or authentication error")] },
    ],
  ];

  it.each(failures)("shows the error for %s and closes the reader", async (_, arrange, text, replies) => {
    const { fake } = fakeReader();
    arrange(fake);
    platform({ "/fingerprint/list": [list()], ...replies });
    const { dialog } = await showDialog();
    fake.closeFingerprint.mockClear();

    await act(async () => fireEvent.click(within(dialog).getByRole("button", { name: "Left index" })));
    expect(screen.getByRole("alert").textContent).toBe(text);
    expect(fake.closeFingerprint).toHaveBeenCalledTimes(1);
    await act(async () => fireEvent.click(screen.getByRole("button", { name: fingerprint.back })));
    expect(screen.getByText(fingerprint.tapFinger)).toBeTruthy();
  });

  it("removes a saved finger without asking, and keeps the list when that fails", async () => {
    fakeReader();
    const other = { ...savedThumb, _id: "f2", finger: "right-ring" };
    platform({
      "/fingerprint/list": [list(savedThumb, other), list(other)],
      "/fingerprint/delete": [new Error("Fingerprint not found"), { status: "success" }],
    });
    const { dialog } = await showDialog();
    const removeThumb = () =>
      within(within(dialog).getAllByRole("listitem")[0] as HTMLElement).getByRole("button");

    await act(async () => fireEvent.click(removeThumb()));
    expect(within(dialog).getAllByRole("listitem")).toHaveLength(2);
    expect(listCalls()).toHaveLength(1);

    await act(async () => fireEvent.click(removeThumb()));
    expect(request).toHaveBeenLastCalledWith("/fingerprint/list", { userId: "s1" }, expect.anything());
    expect(request).toHaveBeenCalledWith("/fingerprint/delete", { fingerprintId: "f1" }, expect.anything());
    const rows = within(dialog).getAllByRole("listitem");
    expect(rows).toHaveLength(1);
    expect(within(rows[0] as HTMLElement).getByText("Right ring")).toBeTruthy();
  });

  it("outside the desktop program says so and shows no hands", async () => {
    fakeReader(false);
    platform({ "/fingerprint/list": [list()] });
    const { dialog } = await showDialog();
    expect(within(dialog).getByText(fingerprint.unsupported)).toBeTruthy();
    expect(within(dialog).queryByRole("button", { name: "Left thumb" })).toBeNull();
  });

  it("calls closeFingerprint again once closed", async () => {
    const { fake } = fakeReader();
    platform({ "/fingerprint/list": [list()] });
    const { view, onOpenChange } = await showDialog();
    fake.closeFingerprint.mockClear();
    await act(async () => view.rerender(<Harness open={false} onOpenChange={onOpenChange} />));
    expect(fake.closeFingerprint).toHaveBeenCalledTimes(1);
  });
});
