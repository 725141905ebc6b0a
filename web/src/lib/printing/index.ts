export {
  css,
  escapeHtml,
  html,
  htmlDocument,
  type SafeHtml,
  type StyleRules,
  styleElement,
  styleRules,
} from "./html";
export { pageFontFaces } from "./page-fonts";
export { type Paper, pageRule } from "./paper";
export {
  failureMessage,
  type PrintRequest,
  type PrintResult,
  type PrintTarget,
  printDocument,
} from "./print-document";
export { type SchoolLines, schoolLinesOf } from "./school-lines";
