import { describe, expect, it } from "vitest";
import { css, html, htmlDocument, styleRules } from "./html";

describe("html", () => {
  it("escapes every inserted text, in content and in attributes", () => {
    const name = `<img src=x onerror="alert(1)">`;
    const address = `" onload="steal()`;
    const markup = htmlDocument(html`<p title="${address}">${name}</p>`);
    expect(markup).toBe(
      `<!doctype html><p title="&quot; onload=&quot;steal()">&lt;img src=x onerror=&quot;alert(1)&quot;&gt;</p>`,
    );
  });

  it("keeps nested pieces and lists as markup, and drops empty values", () => {
    const items = ["a<b", "c"].map((item) => html`<li>${item}</li>`);
    expect(htmlDocument(html`<ul>${items}${false}${null}</ul>`)).toBe(
      "<!doctype html><ul><li>a&lt;b</li><li>c</li></ul>",
    );
  });

  it("lets no text close a style element", () => {
    expect(() => styleRules("a{} </style><script>x()</script>")).toThrow();
    expect(css`p { width: ${12}px; }`.rules).toBe("p { width: 12px; }");
  });
});
