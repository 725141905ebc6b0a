// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { getDesktopBridge } from "../desktop/bridge";
import { html } from "./html";
import { printDocument } from "./print-document";

vi.mock("../desktop/bridge", () => {
  const bridge = { setPrintPaper: vi.fn(async () => {}) };
  return { getDesktopBridge: () => bridge };
});

afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = "";
});

/** A pop-up with a real document; its print() is recorded, or throws as a failing dialog would. */
function fakePopUp(order: string[], failure?: Error) {
  const written = document.implementation.createHTMLDocument("");
  Object.defineProperty(written, "readyState", { get: () => "complete" });
  return {
    document: written,
    focus: () => {},
    print: () => {
      order.push(`print ${written.querySelector("p")?.textContent}`);
      if (failure) throw failure;
    },
    addEventListener: () => {},
  } as unknown as Window;
}

describe("printDocument", () => {
  it("writes the document, names the paper to the shell, then prints from the opener", async () => {
    const order: string[] = [];
    vi.mocked(getDesktopBridge().setPrintPaper).mockImplementation(async (paper) => {
      order.push(`paper ${paper}`);
    });
    vi.spyOn(window, "open").mockReturnValue(fakePopUp(order));
    const name = "<b>Amina</b>";
    expect(
      await printDocument({ document: html`<p>${name}</p>`, target: "window", paper: "till-80mm" }),
    ).toEqual({
      success: true,
    });
    expect(order).toEqual(["paper till-80mm", "print <b>Amina</b>"]);
  });

  it.each([
    [
      "a failing dialog",
      () => vi.spyOn(window, "open").mockReturnValue(fakePopUp([], new Error("no printer"))),
      "no printer",
    ],
  ])("reports %s with its message", async (_case, arrange, error) => {
    arrange();
    expect(await printDocument({ document: html`<p>x</p>`, target: "window", paper: "a4-portrait" })).toEqual(
      {
        success: false,
        error,
      },
    );
  });

  it("prints from a hidden frame when the window is refused", async () => {
    const order: string[] = [];
    vi.spyOn(window, "open").mockReturnValue(null);
    const frameWindow = fakePopUp(order);
    vi.spyOn(HTMLIFrameElement.prototype, "contentWindow", "get").mockReturnValue(frameWindow);
    vi.spyOn(HTMLIFrameElement.prototype, "contentDocument", "get").mockReturnValue(frameWindow.document);
    expect(
      await printDocument({ document: html`<p>receipt</p>`, target: "window", paper: "till-80mm" }),
    ).toEqual({
      success: true,
    });
    expect(order).toEqual(["print receipt"]);
    expect(document.querySelector("iframe")).not.toBeNull();
  });

  it("removes a frame that has no window and says so", async () => {
    vi.spyOn(HTMLIFrameElement.prototype, "contentWindow", "get").mockReturnValue(null);
    expect(
      await printDocument({ document: html`<p>card</p>`, target: "frame", paper: "a4-portrait" }),
    ).toEqual({
      success: false,
      error: "Unable to create print frame.",
    });
    expect(document.querySelector("iframe")).toBeNull();
  });
});
