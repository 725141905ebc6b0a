"use client";

import { createContext, useContext } from "react";
import type { UpdatePhase, UpdateProgress, VersionCheck } from "./update-session";

/** What the update gate offers the pages inside it. */
export type AppUpdate = {
  report(check: unknown): void;
  check: VersionCheck | null;
  available: boolean;
  required: boolean;
  latestLabel: string | null;
  phase: UpdatePhase;
  progress: UpdateProgress | null;
  error: string | null;
  startUpdate(): void;
};

const doNothing = () => undefined;

/** Outside the gate there is nothing to update and nothing to report to. */
export const neutralAppUpdate: AppUpdate = {
  report: doNothing,
  check: null,
  available: false,
  required: false,
  latestLabel: null,
  phase: "idle",
  progress: null,
  error: null,
  startUpdate: doNothing,
};

export const AppUpdateContext = createContext<AppUpdate | null>(null);

export function useAppUpdate(): AppUpdate {
  return useContext(AppUpdateContext) ?? neutralAppUpdate;
}
