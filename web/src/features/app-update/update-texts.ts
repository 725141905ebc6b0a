import { formatBytes } from "@/lib/format";
import type { UpdateProgress, UpdateState } from "./update-session";

/** An "appUpdate" key, or a text that is shown as it stands (a server's or the updater's). */
export type UpdateText =
  | { key: "body" | "update" | "reload" | "installing" | "retry" | "downloading" | "availableShort" }
  | { key: "updateTo"; version: string }
  | { text: string };

/** Bytes so far, then "/ " and the total when it is known: "1.5MB/ 12.0MB". */
export function progressText(progress: UpdateProgress | null): string {
  const downloaded = formatBytes(progress?.downloaded ?? 0);
  const total = progress?.total;
  return total === null || total === undefined ? downloaded : `${downloaded}/ ${formatBytes(total)}`;
}

export type BlockingScreen = {
  badge: "error" | "download";
  paragraph: UpdateText;
  /** Shown while the update runs, in place of the button. */
  progress: { value: number; caption: UpdateText } | null;
  button: { icon: "download" | "refresh"; label: UpdateText } | null;
};

/** What the screen of a required update shows. */
export function blockingScreen(state: UpdateState, desktop: boolean): BlockingScreen {
  const failed = state.phase === "error";
  const paragraph: UpdateText = failed
    ? { text: state.error ?? "" }
    : state.check?.message
      ? { text: state.check.message }
      : { key: "body" };
  const running = state.phase === "downloading" || state.phase === "installing";
  return {
    badge: failed ? "error" : "download",
    paragraph,
    progress: running
      ? {
          value: state.progress?.percent ?? 0,
          caption:
            state.phase === "installing" ? { key: "installing" } : { text: progressText(state.progress) },
        }
      : null,
    button: running
      ? null
      : {
          icon: desktop ? "download" : "refresh",
          label: failed ? { key: "retry" } : desktop ? { key: "update" } : { key: "reload" },
        },
  };
}

export type UpdateLine =
  { kind: "running"; label: UpdateText; percent: number | null } | { kind: "offer"; label: UpdateText };

/** The profile menu's update line, or null when no update is offered. */
export function updateLine(state: UpdateState, latestLabel: string | null): UpdateLine | null {
  if (!state.check) return null;
  if (state.phase === "downloading" || state.phase === "installing") {
    const percent = state.progress?.percent;
    return {
      kind: "running",
      label: { key: state.phase === "installing" ? "installing" : "downloading" },
      percent: percent === null || percent === undefined ? null : Math.round(percent),
    };
  }
  if (state.phase === "error") {
    return { kind: "offer", label: state.error ? { text: state.error } : { key: "retry" } };
  }
  return {
    kind: "offer",
    label: latestLabel ? { key: "updateTo", version: latestLabel } : { key: "availableShort" },
  };
}
