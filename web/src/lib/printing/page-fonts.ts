import { type StyleRules, styleRules } from "./html";

/**
 * The `@font-face` rules of the page's own bundled faces (Inter, and Cairo for Arabic), with their
 * addresses made absolute, so a printout uses the fonts the program carries and asks no font service.
 */
export function pageFontFaces(source: Document, families: readonly string[]): StyleRules {
  const faces: string[] = [];
  for (const sheet of Array.from(source.styleSheets)) {
    let rules: CSSRuleList;
    try {
      rules = sheet.cssRules;
    } catch {
      continue; // a sheet of another origin cannot be read
    }
    const base = sheet.href ?? source.baseURI;
    for (const rule of Array.from(rules)) {
      if (!("style" in rule) || rule.constructor.name !== "CSSFontFaceRule") continue;
      const family = (rule as CSSFontFaceRule).style
        .getPropertyValue("font-family")
        .replace(/["']/g, "")
        .trim();
      if (!families.includes(family)) continue;
      faces.push(absoluteUrls(rule.cssText, base));
    }
  }
  return styleRules(faces.join("\n"));
}

function absoluteUrls(cssText: string, base: string): string {
  return cssText.replace(/url\((["']?)([^"')]+)\1\)/g, (whole, _quote: string, address: string) => {
    try {
      return `url("${new URL(address, base).href}")`;
    } catch {
      return whole;
    }
  });
}
