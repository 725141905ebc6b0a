import { css, html, pageRule, type SafeHtml, type StyleRules, styleElement } from "@/lib/printing";
import type { SessionRecord } from "@/lib/session";
import type { ReceiptTone } from "./receipt-fields";
import type { ReceiptView } from "./receipt-view";

/** The school's lines at the head of a receipt or a printed list, from the signed-in account. */
export interface PrintedSchool {
  name: string;
  /** Commune and wilaya joined by ", ", each only when known. */
  place: string;
  phone: string;
}

function text(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}

export function printedSchoolOf(session: SessionRecord | null | undefined): PrintedSchool {
  return {
    name: text(session?.name),
    place: [text(session?.location?.commune), text(session?.location?.wilaya)]
      .filter((part) => part !== "")
      .join(", "),
    phone: text(session?.phone) || text(session?.phoneNumber),
  };
}

/** The status colours of printouts; a pill's background and border are the colour at low alpha. */
export const printedStatusColours: Record<ReceiptTone, string> = {
  success: "#22c55e",
  pending: "#f59e0b",
  failed: "#ef4444",
};

export interface ReceiptDocumentInput {
  view: ReceiptView;
  school: PrintedSchool;
  /** "School", shown when the account has no name. */
  schoolFallback: string;
  labels: { sender: string; receiver: string; note: string; platform: string; documentTitle: string };
  currency: string;
  /** The logo's absolute address: a written window has no base of its own. */
  logoUrl: string;
  fontFaces: StyleRules;
  direction: "ltr" | "rtl";
  lang: string;
}

const receiptStyles = css`
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #ffffff; }
body { width: 80mm; padding: 12px; font-family: Arial, "Inter Variable", "Cairo Variable", sans-serif;
  font-size: 11px; color: #111111; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.centre { text-align: center; }
.logo { display: block; width: 56px; margin: 0 auto 6px; }
.school { font-size: 13px; font-weight: 700; }
.school-line { font-size: 10px; color: #666666; margin-top: 2px; }
.divider { border-top: 1px dashed #bbbbbb; margin: 10px 0; }
.direction { font-size: 10px; color: #666666; text-transform: uppercase; letter-spacing: 0.5px; }
.amount { font-size: 26px; font-weight: 800; margin: 4px 0; unicode-bidi: isolate; direction: ltr; }
.amount.in { color: #5b21b6; }
.amount.out { color: #92400e; }
.amount .currency { font-size: 16px; }
.pill { display: inline-block; padding: 2px 10px; border-radius: 999px; font-size: 10px; font-weight: 700;
  border: 1px solid; }
.parties { display: flex; justify-content: space-between; gap: 8px; }
.party { min-width: 0; flex: 1; }
.party + .party { text-align: end; }
.party .label { font-size: 9px; color: #666666; }
.party .value { font-size: 10px; font-weight: 600; overflow-wrap: anywhere; }
.row { display: flex; justify-content: space-between; gap: 8px; padding: 2px 0; }
.row .label { color: #666666; white-space: nowrap; }
.row .value { font-weight: 700; text-align: end; overflow-wrap: anywhere; }
.note { margin-top: 8px; padding: 6px 8px; background: #f3f4f6; border-radius: 4px; color: #444444;
  overflow-wrap: anywhere; }
.note .label { font-size: 9px; color: #666666; margin-bottom: 2px; }
.footer-id { font-weight: 700; }
.platform { font-size: 9px; color: #666666; margin-top: 2px; }
`;

/** The till receipt: 80 mm wide, as long as it needs, for the receipt printer at the desk. */
export function receiptDocument(input: ReceiptDocumentInput): SafeHtml {
  const { view, school, labels } = input;
  const colour = printedStatusColours[view.tone];
  return html`<html lang="${input.lang}" dir="${input.direction}">
<head>
<meta charset="utf-8" />
<title>${labels.documentTitle} ${view.shortId}</title>
${styleElement(input.fontFaces)}
${styleElement(pageRule("till-80mm", 0))}
${styleElement(receiptStyles)}
</head>
<body>
<header class="centre">
  <img class="logo" src="${input.logoUrl}" alt="" />
  <div class="school">${school.name || input.schoolFallback}</div>
  ${school.place && html`<div class="school-line">${school.place}</div>`}
  ${school.phone && html`<div class="school-line" dir="ltr">${school.phone}</div>`}
</header>
<div class="divider"></div>
<section class="centre">
  <div class="direction">${view.direction}</div>
  <div class="amount ${view.moneyIn ? "in" : "out"}">${view.amount}<span class="currency"> ${input.currency}</span></div>
  <span class="pill" data-tone="${view.tone}" style="color: ${colour}; background: ${colour}22; border-color: ${colour}44">${view.printedStatus}</span>
</section>
<div class="divider"></div>
<section class="parties">
  <div class="party"><div class="label">${labels.sender}</div><div class="value" data-party="sender"><bdi>${view.sender}</bdi></div></div>
  <div class="party"><div class="label">${labels.receiver}</div><div class="value" data-party="receiver"><bdi>${view.receiver}</bdi></div></div>
</section>
<div class="divider"></div>
<section>${view.rows.map(
    (row) =>
      html`<div class="row"><span class="label">${row.label}</span><span class="value"><bdi>${row.value}</bdi></span></div>`,
  )}</section>
${view.note && html`<div class="note"><div class="label">${labels.note}</div>${view.note}</div>`}
<div class="divider"></div>
<footer class="centre">
  <div class="footer-id" dir="ltr">${view.shortId}</div>
  <div class="platform">${labels.platform}</div>
</footer>
</body>
</html>`;
}
