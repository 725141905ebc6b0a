import { failureText } from "@/lib/desktop/failure-text";
import { parseVersion } from "@/lib/format";

/** The platform's answer about updates; a check that is present means an update is offered. */
export type VersionCheck = {
  latestVersion?: number;
  updateRequired?: boolean;
  downloadUrl?: string;
  message?: string;
};

/** The updater's "updater://progress" record. */
export type UpdateProgress = {
  downloaded: number;
  total: number | null;
  percent: number | null;
  done: boolean;
};

export type UpdatePhase = "idle" | "downloading" | "installing" | "error";

export type UpdateState = {
  check: VersionCheck | null;
  phase: UpdatePhase;
  progress: UpdateProgress | null;
  error: string | null;
};

/** The two updater commands of the desktop bridge. */
export type Updater = {
  downloadUpdate(url: string): Promise<string>;
  installUpdate(path: string): Promise<void>;
};

export type UpdateSessionOptions = {
  /** True inside the desktop program; a browser can only reload. */
  desktop: boolean;
  updater: Updater;
  reload(): void;
  /** The text of a check that names no download, in the page's language. */
  noDownloadText(): string;
};

export const initialUpdateState: UpdateState = { check: null, phase: "idle", progress: null, error: null };

function finiteNumber(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

function optionalText(value: unknown): string | undefined {
  return typeof value === "string" ? value : undefined;
}

/** The offered version as an integer; a server may also write it as a text such as "2.3.0". */
function versionNumber(value: unknown): number | undefined {
  if (typeof value === "string" && value.trim() !== "") return parseVersion(value);
  return finiteNumber(value);
}

/** A server's version check, or null when it sent none; odd fields are dropped, not trusted. */
export function readVersionCheck(value: unknown): VersionCheck | null {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const fields = value as Record<string, unknown>;
  return {
    latestVersion: versionNumber(fields.latestVersion),
    updateRequired: fields.updateRequired === true,
    downloadUrl: optionalText(fields.downloadUrl),
    message: optionalText(fields.message),
  };
}

/** A progress broadcast, or undefined when the payload is not one. */
export function readUpdateProgress(value: unknown): UpdateProgress | undefined {
  if (typeof value !== "object" || value === null) return undefined;
  const fields = value as Record<string, unknown>;
  const downloaded = finiteNumber(fields.downloaded);
  if (downloaded === undefined) return undefined;
  return {
    downloaded,
    total: finiteNumber(fields.total) ?? null,
    percent: finiteNumber(fields.percent) ?? null,
    done: fields.done === true,
  };
}

/**
 * The update gate's state and its one action. A busy flag, which nothing renders, keeps a
 * second start from running while a download or an install is under way.
 */
export class UpdateSession {
  #state: UpdateState = initialUpdateState;
  #busy = false;
  readonly #listeners = new Set<() => void>();
  readonly #options: UpdateSessionOptions;

  constructor(options: UpdateSessionOptions) {
    this.#options = options;
  }

  get state(): UpdateState {
    return this.#state;
  }

  get busy(): boolean {
    return this.#busy;
  }

  subscribe = (listener: () => void): (() => void) => {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  };

  getSnapshot = (): UpdateState => this.#state;

  report = (check: unknown): void => {
    this.#set({ check: readVersionCheck(check) });
  };

  receiveProgress = (payload: unknown): void => {
    const progress = readUpdateProgress(payload);
    if (progress) this.#set({ progress });
  };

  startUpdate = async (): Promise<void> => {
    if (this.#busy) return;
    const { desktop, updater, reload, noDownloadText } = this.#options;
    if (!desktop) {
      reload();
      return;
    }
    const url = this.#state.check?.downloadUrl;
    if (!url) {
      this.#set({ phase: "error", error: noDownloadText() });
      return;
    }
    this.#busy = true;
    this.#set({ phase: "downloading", error: null, progress: null });
    try {
      const path = await updater.downloadUpdate(url);
      this.#set({ phase: "installing" });
      await updater.installUpdate(path);
    } catch (failure) {
      this.#busy = false;
      this.#set({ phase: "error", error: failureText(failure) });
    }
  };

  #set(change: Partial<UpdateState>): void {
    this.#state = { ...this.#state, ...change };
    for (const listener of this.#listeners) listener();
  }
}
