import { describe, expect, it } from "vitest";
import { initialUpdateState, type UpdateState } from "./update-session";
import { blockingScreen, progressText, updateLine } from "./update-texts";

const required = { updateRequired: true, downloadUrl: "https://storage.kelto.localhost/kelto.deb" };

function state(change: Partial<UpdateState>): UpdateState {
  return { ...initialUpdateState, check: required, ...change };
}

describe("blocking screen", () => {
  it.each([
    [true, { icon: "download", label: { key: "update" } }],
    [false, { icon: "refresh", label: { key: "reload" } }],
  ])("offers the update (desktop %s)", (desktop, button) => {
    expect(blockingScreen(state({}), desktop)).toEqual({
      badge: "download",
      paragraph: { key: "body" },
      progress: null,
      button,
    });
  });

  it("prefers the platform's message, and shows a failure in its place", () => {
    expect(
      blockingScreen(state({ check: { ...required, message: "Version 2.3 fixes receipts." } }), true)
        .paragraph,
    ).toEqual({
      text: "Version 2.3 fixes receipts.",
    });
    const failed = blockingScreen(
      state({ phase: "error", error: "No download is available for this version yet." }),
      true,
    );
    expect(failed).toMatchObject({
      badge: "error",
      paragraph: { text: "No download is available for this version yet." },
      button: { icon: "download", label: { key: "retry" } },
    });
  });

  it.each([
    [
      "downloading",
      { downloaded: 1_572_864, total: 12_582_912, percent: 12.5, done: false },
      { value: 12.5, caption: { text: "1.5MB/ 12.0MB" } },
    ],
    [
      "downloading",
      { downloaded: 1_572_864, total: null, percent: null, done: false },
      { value: 0, caption: { text: "1.5MB" } },
    ],
    ["downloading", null, { value: 0, caption: { text: "0B" } }],
    [
      "installing",
      { downloaded: 12_582_912, total: 12_582_912, percent: 100, done: true },
      { value: 100, caption: { key: "installing" } },
    ],
  ] as const)("shows progress while %s, without a button", (phase, progress, expected) => {
    const screen = blockingScreen(state({ phase, progress }), true);
    expect(screen.progress).toEqual(expected);
    expect(screen.button).toBeNull();
  });

  it("writes bytes with their unit and no blank", () => {
    expect(progressText({ downloaded: 1536, total: 5_242_880, percent: null, done: false })).toBe(
      "2KB/ 5.0MB",
    );
  });
});

describe("profile update line", () => {
  it.each([
    ["nothing offered", { check: null }, null, null],
    ["a known version", {}, "2.3.0", { kind: "offer", label: { key: "updateTo", version: "2.3.0" } }],
    ["an unknown version", {}, null, { kind: "offer", label: { key: "availableShort" } }],
    [
      "a failure",
      { phase: "error", error: "disk full" },
      "2.3.0",
      { kind: "offer", label: { text: "disk full" } },
    ],
    [
      "a failure without text",
      { phase: "error", error: "" },
      null,
      { kind: "offer", label: { key: "retry" } },
    ],
    [
      "a download",
      { phase: "downloading", progress: { downloaded: 1, total: 3, percent: 33.4, done: false } },
      "2.3.0",
      { kind: "running", label: { key: "downloading" }, percent: 33 },
    ],
    [
      "an install",
      { phase: "installing", progress: null },
      null,
      { kind: "running", label: { key: "installing" }, percent: null },
    ],
  ] as const)("%s", (_case, change, latest, expected) => {
    expect(updateLine(state(change as Partial<UpdateState>), latest)).toEqual(expected);
  });
});
