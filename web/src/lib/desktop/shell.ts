/** One delivery of a native event; the broadcast record is its payload. */
export type ShellEvent = { event: string; payload: unknown };

export type Unlisten = () => void;

/**
 * The script interface that the desktop window injects into its own pages. Replies and payloads
 * are whatever the native side sent, so callers read them through a parser.
 */
export type DesktopShell = {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (delivery: ShellEvent) => void): Promise<Unlisten>;
  /** The window that shows this page. */
  currentWindow?(): ShellWindow;
  /** A fetch carried by the program itself, answering only the deployment's own hosts. */
  fetch?(input: string, init?: RequestInit): Promise<Response>;
};

export type ShellWindow = {
  requestUserAttention(kind?: "informational" | "critical"): Promise<unknown>;
};

declare global {
  interface Window {
    readonly __KELTO__?: DesktopShell;
  }
}

/** The window's script interface, or undefined in a plain browser and while rendering at build time. */
export function desktopShell(): DesktopShell | undefined {
  return typeof window === "undefined" ? undefined : window.__KELTO__;
}
