import { getDesktopBridge } from "../desktop/bridge";
import { htmlDocument, type SafeHtml } from "./html";
import type { Paper } from "./paper";

/**
 * Where a printout is written: a hidden frame of the page (cards, the calendar) or a new window
 * (receipts and lists, which the user may keep open).
 */
export type PrintTarget = "frame" | "window";

export type PrintRequest = {
  document: SafeHtml;
  target: PrintTarget;
  paper: Paper;
  /** Runs on the written document once its images have settled, just before printing. */
  prepare?: (written: Document) => void;
};

export type PrintResult = { success: true } | { success: false; error: string };

const loadLimit = 8000;
const imageLimit = 6000;
const frameLifetime = 5000;

export function failureMessage(error: unknown): string {
  if (error instanceof Error && error.message !== "") return error.message;
  if (typeof error === "string" && error !== "") return error;
  return "Unknown error occurred";
}

function timeout(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function loaded(target: Window): Promise<void> {
  if (target.document.readyState === "complete") return Promise.resolve();
  return Promise.race([
    new Promise<void>((resolve) => target.addEventListener("load", () => resolve(), { once: true })),
    timeout(loadLimit),
  ]);
}

function imagesSettled(target: Document): Promise<void> {
  const pending = Array.from(target.querySelectorAll("img"))
    .filter((image) => !image.complete)
    .map(
      (image) =>
        new Promise<void>((resolve) => {
          image.addEventListener("load", () => resolve(), { once: true });
          image.addEventListener("error", () => resolve(), { once: true });
        }),
    );
  return Promise.race([Promise.all(pending).then(() => undefined), timeout(imageLimit)]);
}

// The page's own animation frames: a frame placed off screen gets none, as the web view throttles it.
function twoFrames(): Promise<void> {
  return new Promise((resolve) =>
    window.requestAnimationFrame(() => window.requestAnimationFrame(() => resolve())),
  );
}

function write(target: Window, markup: SafeHtml): void {
  target.document.open();
  target.document.write(htmlDocument(markup));
  target.document.close();
}

function hiddenFrame(): HTMLIFrameElement {
  const frame = document.createElement("iframe");
  frame.setAttribute("aria-hidden", "true");
  frame.tabIndex = -1;
  Object.assign(frame.style, {
    position: "fixed",
    top: "-10000px",
    left: "-10000px",
    width: "210mm",
    height: "297mm",
    border: "0",
    background: "transparent",
    pointerEvents: "none",
  });
  document.body.appendChild(frame);
  return frame;
}

/**
 * The one print helper. It writes the document, waits for it and its images, gives the shell the
 * paper and opens the print dialog; any failure comes back as a value with its message. The printout
 * is always printed from here, the opener: a written document inherits the page's policy, so a
 * script inside it would never run.
 */
export async function printDocument(request: PrintRequest): Promise<PrintResult> {
  let frame: HTMLIFrameElement | undefined;
  try {
    // A window refused (the web view opens one only right after a click, and a printout may
    // first wait for its data) prints from a hidden frame instead: the printout still comes out.
    let target = request.target === "window" ? window.open("", "_blank") : null;
    if (target === null) {
      frame = hiddenFrame();
      const frameWindow = frame.contentWindow;
      if (frameWindow === null || frame.contentDocument === null)
        throw new Error("Unable to create print frame.");
      target = frameWindow;
    }
    write(target, request.document);
    await loaded(target);
    await imagesSettled(target.document);
    request.prepare?.(target.document);
    await twoFrames();
    // The desktop web view ignores `@page`: the shell opens the dialog with this paper instead.
    await getDesktopBridge().setPrintPaper(request.paper);
    target.focus();
    target.print();
    if (frame !== undefined) {
      const done = frame;
      frame = undefined;
      setTimeout(() => done.remove(), frameLifetime);
    }
    return { success: true };
  } catch (error) {
    frame?.remove();
    return { success: false, error: failureMessage(error) };
  }
}
