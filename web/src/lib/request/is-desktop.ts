import { desktopShell } from "../desktop/shell";

/** True when the page runs inside the desktop program, which injects its script interface. */
export function isDesktop(): boolean {
  return desktopShell() !== undefined;
}
