// Finds the page's controls as a user does, by their role and their accessible name (the label, or
// the text of a button), never by markup or class names; then types and clicks through the
// driver, so that the page sees real key and pointer events.
import type { KeltoWindow } from "./kelto-window";

/** What the page's script returns for an element: the driver's reference to it. */
type ElementReference = Record<string, string>;

/** A role as ARIA names it; "textbox" also covers password fields. */
export type Role =
  | "button"
  | "link"
  | "textbox"
  | "checkbox"
  | "heading"
  | "dialog"
  | "alertdialog"
  | "progressbar"
  | "menuitem"
  | "tab"
  | "combobox"
  | "option";

/** An exact name (blanks collapsed) or a pattern. */
export type Name = string | RegExp;

// Runs in the page: the first visible element with the role and name, or null. A small subset of
// the accessible-name rules: aria-labelledby, aria-label, <label>, then the text of the element.
// An element counts once React has hydrated it (its props are attached), so that a click before
// hydration does not submit a form natively.
const findInPage = `
  const [role, name, pattern] = arguments;
  const hydrated = (element) => Object.keys(element).some((key) => key.startsWith("__reactProps"));
  const implicit = (element) => {
    const tag = element.localName;
    if (tag === "button") return "button";
    if (tag === "a" && element.hasAttribute("href")) return "link";
    if (tag === "textarea") return "textbox";
    if (/^h[1-6]$/.test(tag)) return "heading";
    if (tag === "progress") return "progressbar";
    if (tag === "dialog") return "dialog";
    if (tag === "select") return "combobox";
    if (tag === "input") {
      const type = element.type;
      if (type === "checkbox") return "checkbox";
      if (["button", "submit", "reset"].includes(type)) return "button";
      if (["text", "email", "password", "tel", "search", "url", "number", ""].includes(type)) return "textbox";
    }
    return null;
  };
  const clean = (text) => (text ?? "").replace(/\\s+/g, " ").trim();
  const nameOf = (element) => {
    const labelledBy = element.getAttribute("aria-labelledby");
    if (labelledBy) {
      const text = labelledBy.split(/\\s+/).map((id) => document.getElementById(id)?.textContent ?? "").join(" ");
      if (clean(text)) return clean(text);
    }
    const label = element.getAttribute("aria-label");
    if (clean(label)) return clean(label);
    if (element.labels && element.labels.length > 0)
      return clean(Array.from(element.labels, (each) => each.textContent).join(" "));
    if (element.localName === "input") return clean(element.getAttribute("title") ?? element.placeholder);
    return clean(element.textContent);
  };
  const visible = (element) => {
    if (element.getClientRects().length === 0) return false;
    const style = getComputedStyle(element);
    return style.visibility !== "hidden" && style.display !== "none";
  };
  const matches = (text) => (pattern ? new RegExp(name, pattern).test(text) : text === name);
  for (const element of document.querySelectorAll("*")) {
    if ((element.getAttribute("role") ?? implicit(element)) !== role) continue;
    if (hydrated(element) && visible(element) && matches(nameOf(element))) return element;
  }
  return null;`;

function nameArguments(name: Name): [string, string | null] {
  // The flags travel as the third argument; "" would read as an exact name.
  return typeof name === "string" ? [name, null] : [name.source, name.flags || "u"];
}

const describe = (role: Role, name: Name) => `the ${role} "${String(name)}"`;

/** The element's id for the driver's element commands. */
function elementId(reference: ElementReference): string {
  const id = Object.values(reference)[0];
  if (id === undefined) throw new Error("the driver returned no element");
  return id;
}

export interface Controls {
  /** The element, once it is there and visible (bounded wait), as the driver's id. */
  find(role: Role, name: Name, timeoutMs?: number): Promise<string>;
  /** Whether such an element is on screen now. */
  isShown(role: Role, name: Name): Promise<boolean>;
  /** Waits until such an element is on screen. */
  waitShown(role: Role, name: Name, timeoutMs?: number): Promise<void>;
  /** Waits until no such element is on screen. */
  waitGone(role: Role, name: Name, timeoutMs?: number): Promise<void>;
  click(role: Role, name: Name, timeoutMs?: number): Promise<void>;
  /** Replaces the text of a field. */
  fill(name: Name, text: string, timeoutMs?: number): Promise<void>;
}

async function until(what: string, timeoutMs: number, attempt: () => Promise<boolean>): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!(await attempt())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
}

export function controls(kelto: KeltoWindow): Controls {
  const lookUp = (role: Role, name: Name) =>
    kelto.run<ElementReference | null>(findInPage, role, ...nameArguments(name));
  const find = async (role: Role, name: Name, timeoutMs = 20_000) => {
    let found: ElementReference | null = null;
    await until(describe(role, name), timeoutMs, async () => {
      found = await lookUp(role, name);
      return found !== null;
    });
    return elementId(found as unknown as ElementReference);
  };
  return {
    find,
    isShown: async (role, name) => (await lookUp(role, name)) !== null,
    waitShown: async (role, name, timeoutMs = 20_000) => {
      await find(role, name, timeoutMs);
    },
    waitGone: (role, name, timeoutMs = 20_000) =>
      until(`${describe(role, name)} to go`, timeoutMs, async () => (await lookUp(role, name)) === null),
    async click(role, name, timeoutMs) {
      await kelto.client.elementClick(await find(role, name, timeoutMs));
    },
    async fill(name, text, timeoutMs) {
      const field = await find("textbox", name, timeoutMs);
      await kelto.client.elementClear(field);
      await kelto.client.elementSendKeys(field, text);
    },
  };
}

/** Types `text` and Enter as a keyboard-mode scanner does: one key after the other, at once. */
export async function typeAsScanner(kelto: KeltoWindow, text: string): Promise<void> {
  const keys = [...text, "\uE007"].flatMap((value) => [
    { type: "keyDown" as const, value },
    { type: "keyUp" as const, value },
  ]);
  await kelto.client.performActions([{ type: "key", id: "wedge", actions: keys }]);
  await kelto.client.releaseActions();
}

/** Presses Escape, which closes the dialog in front. */
export async function pressEscape(kelto: KeltoWindow): Promise<void> {
  await kelto.client.performActions([
    {
      type: "key",
      id: "keyboard",
      actions: [
        { type: "keyDown", value: "\uE00C" },
        { type: "keyUp", value: "\uE00C" },
      ],
    },
  ]);
  await kelto.client.releaseActions();
}
