import type { SheetRow } from "@kelto/contract";
import { studentName } from "@/components/justification";
import type { AppLocale } from "@/lib/app-config";
import { css, html, type SafeHtml, type SchoolLines, type StyleRules, styleElement } from "@/lib/printing";
import { type CellState, cellState, type SessionColumn } from "./attendance-month";

export interface SheetDocumentTexts {
  /** The month and year, e.g. "December 2026". */
  month: string;
  attendance: string;
  number: string;
  student: string;
  noData: string;
  justifiedShort: string;
  /** "25 students", "12 sessions". */
  students: string;
  sessions: string;
  /** Today, in the page's locale. */
  today: string;
}

export interface SheetDocumentInput {
  columns: readonly SessionColumn[];
  rows: readonly SheetRow[];
  texts: SheetDocumentTexts;
  school: SchoolLines;
  locale: AppLocale;
  fontFaces: StyleRules;
}

const marks = { accepted: "#16a34a", refused: "#dc2626", neutral: "#6b7280" } as const;

const sheetStyles = css`
@page { size: A4 landscape; margin: 12mm 10mm; }
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #ffffff; }
body { font-family: Arial, "Inter Variable", "Cairo Variable", sans-serif; font-size: 10px; color: #111111;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.school { font-size: 13px; font-weight: 700; color: #5652a2; }
.school-line { font-size: 9px; color: #666666; }
h1 { font-size: 16px; margin: 10px 0 2px; }
.summary { color: #444444; margin-bottom: 10px; }
table { width: 100%; border-collapse: collapse; }
th, td { border: 1px solid #d1d5db; padding: 3px 4px; text-align: center; }
th { background: #5652a2; color: #ffffff; font-weight: 600; font-size: 9px; }
th .time { font-weight: 400; opacity: 0.85; }
td.name, th.name { text-align: start; white-space: nowrap; }
tbody tr:nth-child(even) td { background: #f5f5ff; }
.none, .unknown { color: #9ca3af; }
.present { color: #16a34a; font-weight: 700; }
.absent { color: #dc2626; font-weight: 700; }
.mark { font-size: 8px; font-weight: 800; margin-inline-start: 1px; }
`;

function cell(state: CellState, texts: SheetDocumentTexts): SafeHtml {
  switch (state.kind) {
    case "none":
      return html`<td class="none">—</td>`;
    case "present":
      return html`<td class="present">✓</td>`;
    case "absent":
      return html`<td class="absent">✗${
        state.mark &&
        html`<span class="mark" style="color: ${marks[state.mark]}">${texts.justifiedShort}</span>`
      }</td>`;
    case "unknown":
      return html`<td class="unknown">?</td>`;
  }
}

/** A month of a unit's attendance as one A4 landscape sheet, with the grid as the tab shows it. */
export function attendanceSheetDocument(input: SheetDocumentInput): SafeHtml {
  const { texts, columns, rows, school } = input;
  const place = [school.location, school.phone].filter((part) => part !== "").join(" · ");
  return html`<html lang="${input.locale}" dir="${input.locale === "ar" ? "rtl" : "ltr"}">
<head>
<meta charset="utf-8" />
<title>${texts.month} - ${texts.attendance}</title>
${styleElement(input.fontFaces)}
${styleElement(sheetStyles)}
</head>
<body>
${school.name && html`<div class="school">${school.name}</div>`}
${place && html`<div class="school-line"><bdi>${place}</bdi></div>`}
<h1>${texts.month}</h1>
<div class="summary"><bdi>${texts.students}</bdi> · <bdi>${texts.sessions}</bdi> · <bdi>${texts.today}</bdi></div>
<table>
  <thead><tr>
    <th>${texts.number}</th><th class="name">${texts.student}</th>
    ${
      columns.length === 0
        ? html`<th>${texts.noData}</th>`
        : columns.map(
            (column) =>
              html`<th>${column.weekday} ${column.day}${column.time && html`<div class="time" dir="ltr">${column.time}</div>`}</th>`,
          )
    }
  </tr></thead>
  <tbody>${rows.map(
    (row, index) => html`<tr>
    <td>${index + 1}</td>
    <td class="name"><bdi>${studentName(row, "")}</bdi></td>
    ${
      columns.length === 0
        ? html`<td class="none">—</td>`
        : columns.map((column) => cell(cellState(row.attendances?.[column.id]), texts))
    }
  </tr>`,
  )}</tbody>
</table>
</body>
</html>`;
}
