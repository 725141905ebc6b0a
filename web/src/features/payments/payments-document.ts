import type { Receipt } from "@kelto/contract";
import {
  assetTitle,
  type PrintedSchool,
  partyText,
  printedDay,
  type ReceiptTone,
  receiptDateTime,
  receiptTone,
  shortId,
} from "@/components/receipt";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import { css, html, type SafeHtml, type StyleRules, styleElement } from "@/lib/printing";

export interface PaymentsDocumentTexts {
  title: string;
  windowTitle: string;
  transactions: string;
  schoolFallback: string;
  platform: string;
  company: string;
  currency: string;
  columns: {
    transaction: string;
    dateTime: string;
    from: string;
    to: string;
    amount: string;
    gateway: string;
    status: string;
    details: string;
  };
}

export interface PaymentsDocumentInput {
  receipts: readonly Receipt[];
  texts: PaymentsDocumentTexts;
  school: PrintedSchool;
  locale: AppLocale;
  /** When the list is printed: its date heads the page. */
  now: number;
  logoUrl: string;
  fontFaces: StyleRules;
}

/** The status colours of the printed list, darker than the till receipt's for text on white. */
const statusColours: Record<ReceiptTone, string> = {
  success: "#16a34a",
  pending: "#d97706",
  failed: "#dc2626",
};

/** The raw type, then the sub type and the asset's title, each after a middle dot. */
function detailsOf(receipt: Receipt): string {
  return [receipt.type, receipt.subType?.trim() ?? "", assetTitle(receipt.assest)]
    .filter((part) => part !== "")
    .join(" · ");
}

const listStyles = css`
@page { size: A4 landscape; margin: 18mm 14mm; }
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #ffffff; }
body { font-family: Arial, "Inter Variable", "Cairo Variable", sans-serif; font-size: 11px; color: #111111;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.head { display: flex; justify-content: space-between; align-items: flex-start; gap: 16px; margin-bottom: 14px; }
.brand { display: flex; gap: 10px; align-items: center; }
.logo { width: 48px; height: 48px; }
.school { font-size: 15px; font-weight: 700; color: #5652a2; }
.school-line { font-size: 10px; color: #666666; margin-top: 2px; }
.meta { text-align: end; }
.meta .title { font-size: 15px; font-weight: 700; }
.meta div { margin-top: 2px; }
table { width: 100%; border-collapse: collapse; }
th { background: #5652a2; color: #ffffff; font-weight: 600; text-align: start; padding: 6px 8px; }
td { padding: 5px 8px; border-bottom: 1px solid #e5e7eb; vertical-align: top; overflow-wrap: anywhere; }
tbody tr:nth-child(even) td { background: #f5f5ff; }
.amount { text-align: end; white-space: nowrap; font-weight: 700; direction: ltr; unicode-bidi: isolate; }
.nowrap { white-space: nowrap; }
tfoot td { border-bottom: 0; color: #666666; font-size: 10px; padding-top: 10px; }
.stamp { margin-top: 18px; text-align: end; }
.stamp span { display: inline-block; border: 2px solid #5652a2; color: #5652a2; border-radius: 6px;
  padding: 6px 14px; font-weight: 700; letter-spacing: 0.5px; transform: rotate(-4deg); }
`;

/** The selected receipts as one A4 landscape list. */
export function paymentsDocument(input: PaymentsDocumentInput): SafeHtml {
  const { texts, school, receipts } = input;
  const party = (value: Receipt["sender"]) =>
    partyText(value, { rule: "company", companyName: texts.company });
  const { columns } = texts;
  return html`<html lang="${input.locale}" dir="${input.locale === "ar" ? "rtl" : "ltr"}">
<head>
<meta charset="utf-8" />
<title>${texts.windowTitle}</title>
${styleElement(input.fontFaces)}
${styleElement(listStyles)}
</head>
<body>
<header class="head">
  <div class="brand">
    <img class="logo" src="${input.logoUrl}" alt="" />
    <div>
      <div class="school">${school.name || texts.schoolFallback}</div>
      ${school.place && html`<div class="school-line">${school.place}</div>`}
      ${school.phone && html`<div class="school-line" dir="ltr">${school.phone}</div>`}
    </div>
  </div>
  <div class="meta">
    <div class="title">${texts.title}</div>
    <div>${printedDay(input.now)}</div>
    <div>${receipts.length} ${texts.transactions}</div>
  </div>
</header>
<table>
  <thead><tr>
    <th>${columns.transaction}</th><th>${columns.dateTime}</th><th>${columns.from}</th><th>${columns.to}</th>
    <th class="amount">${columns.amount}</th><th>${columns.gateway}</th><th>${columns.status}</th><th>${columns.details}</th>
  </tr></thead>
  <tbody>${receipts.map(
    (receipt) => html`<tr>
    <td class="nowrap" dir="ltr">${shortId(receipt._id)}</td>
    <td class="nowrap" dir="ltr">${receiptDateTime(receipt.date)}</td>
    <td><bdi>${party(receipt.sender)}</bdi></td>
    <td><bdi>${party(receipt.receiver)}</bdi></td>
    <td class="amount">${formatMoney(receipt.value, input.locale, texts.currency)}</td>
    <td>${receipt.gateway?.trim() || "—"}</td>
    <td style="color: ${statusColours[receiptTone(receipt.status)]}">${receipt.status}</td>
    <td><bdi>${detailsOf(receipt)}</bdi></td>
  </tr>`,
  )}</tbody>
  <tfoot><tr><td colspan="8">${texts.platform} - ${texts.title}</td></tr></tfoot>
</table>
<div class="stamp"><span>${texts.platform}</span></div>
</body>
</html>`;
}
