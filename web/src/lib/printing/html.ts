const brand = Symbol("trusted markup");

/** Markup built by `html`: its literal parts are ours and every inserted value was escaped. */
export type SafeHtml = { readonly [brand]: true; readonly text: string };

type Insertable = SafeHtml | string | number | null | undefined | false | readonly Insertable[];

function trusted(text: string): SafeHtml {
  return { [brand]: true, text };
}

function isSafe(value: unknown): value is SafeHtml {
  return typeof value === "object" && value !== null && brand in value;
}

const entities: Record<string, string> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "'": "&#39;",
};

/** Escapes a text for an element's content or a quoted attribute value. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (character) => entities[character] ?? character);
}

function insert(value: Insertable): string {
  if (value === null || value === undefined || value === false) return "";
  if (Array.isArray(value)) return value.map(insert).join("");
  if (isSafe(value)) return value.text;
  return escapeHtml(String(value));
}

/**
 * The only way a printout is written: names, addresses and other data go in escaped, nested `html`
 * pieces go in as they are, so no value read from a record can become markup.
 */
export function html(literals: TemplateStringsArray, ...values: Insertable[]): SafeHtml {
  let text = literals[0] ?? "";
  values.forEach((value, index) => {
    text += insert(value) + (literals[index + 1] ?? "");
  });
  return trusted(text);
}

/**
 * A style sheet whose rules are ours. Values inside it are numbers, or rules read back from the
 * page's own style sheets (`pageFontFaces`); a `</style>` in them is refused.
 */
export function css(literals: TemplateStringsArray, ...values: (number | StyleRules)[]): StyleRules {
  let text = literals[0] ?? "";
  values.forEach((value, index) => {
    text += (typeof value === "number" ? String(value) : value.rules) + (literals[index + 1] ?? "");
  });
  return styleRules(text);
}

export type StyleRules = { readonly rules: string };

export function styleRules(rules: string): StyleRules {
  if (/<\/style/i.test(rules)) throw new Error("a style sheet may not close its element");
  return { rules };
}

/** A `<style>` element holding trusted rules. */
export function styleElement(sheet: StyleRules): SafeHtml {
  return trusted(`<style>${sheet.rules}</style>`);
}

/** A complete document; `<!doctype html>` in front of the markup. */
export function htmlDocument(markup: SafeHtml): string {
  return `<!doctype html>${markup.text}`;
}
