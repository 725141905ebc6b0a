import { css, type StyleRules } from "./html";

/** The sheets Kelto prints on. */
export type Paper = "a4-portrait" | "a4-landscape" | "till-80mm";

/**
 * The `@page` rule for a paper. Browsers honour it; the desktop web view ignores it, which is why
 * the same paper also goes to the shell as its page set-up before the dialog opens.
 */
export function pageRule(paper: Paper, marginInches: number): StyleRules {
  switch (paper) {
    case "a4-portrait":
      return css`@page { size: A4 portrait; margin: ${marginInches}in; }`;
    case "a4-landscape":
      return css`@page { size: A4 landscape; margin: ${marginInches}in; }`;
    case "till-80mm":
      return css`@page { size: 80mm auto; margin: ${marginInches}in; }`;
  }
}
