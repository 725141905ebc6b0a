import { isDesktop } from "../request/is-desktop";
import { createDesktopBridge } from "./bridge-desktop";
import { createWebFallback } from "./bridge-fallback";
import type { DesktopBridge } from "./bridge-types";
import { desktopShell } from "./shell";

export {
  fallbackCameraStatus,
  fallbackFingerprintStatus,
  fallbackUsbStatus,
  NativeUnsupportedError,
} from "./bridge-fallback";
export type { DesktopBridge, Unsubscribe } from "./bridge-types";
export type * from "./records";

let desktop: DesktopBridge | undefined;
let web: DesktopBridge | undefined;

/**
 * The desktop program's commands and events, or the browser's stand-ins. Asked at every call, so a
 * caller keeps the result for the life of its component.
 */
export function getDesktopBridge(): DesktopBridge {
  if (isDesktop()) {
    desktop ??= createDesktopBridge(desktopShell);
    return desktop;
  }
  web ??= createWebFallback();
  return web;
}
