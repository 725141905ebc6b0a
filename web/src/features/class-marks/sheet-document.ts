import { css, html, pageRule, type SafeHtml, type StyleRules, styleElement } from "@/lib/printing";
import { resultView, type SheetColumn } from "./mark-rules";
import type { SheetRow } from "./use-marks-sheet";

export type SheetTexts = {
  semester: string;
  students: string;
  number: string;
  student: string;
  total: string;
};

const sheet = css`
  body { font-family: "Inter Variable", system-ui, sans-serif; color: #111827; margin: 24px; font-size: 12px; }
  h1 { font-size: 20px; margin: 0 0 4px; }
  .meta { color: #4b5563; margin-bottom: 12px; }
  table { width: 100%; border-collapse: collapse; }
  th, td { border: 1px solid #d1d5db; padding: 6px 8px; text-align: start; }
  th { background: #f3f4f6; font-weight: 600; }
  td.result, th.result { text-align: center; }
  .total { background: #eef2ff; font-weight: 600; }
  .na { color: #9ca3af; font-style: italic; }
  .pass { color: #16a34a; font-weight: 600; }
  .fail { color: #dc2626; font-weight: 600; }
`;

function cell(value: SheetRow["total"]): SafeHtml {
  const { text, tone } = resultView(value);
  if (tone === "pass" || tone === "fail") return html`<span class="${tone}">${text}</span>`;
  return text === "N/A" ? html`<span class="na">N/A</span>` : html`${text}`;
}

/** The printout of a sheet: its rows loaded so far, in the page's language and direction. */
export function sheetDocument(options: {
  title: string;
  semester: number;
  rows: readonly SheetRow[];
  columns: readonly SheetColumn[];
  texts: SheetTexts;
  locale: string;
  today: Date;
  faces?: StyleRules;
}): { title: string; document: SafeHtml } {
  const { title, semester, rows, columns, texts, locale, today, faces } = options;
  const semesterLabel = `${texts.semester} ${semester}`;
  const windowTitle = `${title} - ${semesterLabel}`;
  const date = new Intl.DateTimeFormat(locale, { dateStyle: "long" }).format(today);
  const direction = locale === "ar" ? "rtl" : "ltr";
  const body = html`<h1>${title}</h1>
    <div class="meta">${semesterLabel} · ${rows.length}${texts.students} · ${date}</div>
    <table>
      <thead><tr><th>${texts.number}</th><th>${texts.student}</th>${columns.map((column) => html`<th class="result">${column.title}</th>`)}<th class="result total">${texts.total}</th></tr></thead>
      <tbody>${rows.map(
        (row, index) =>
          html`<tr><td>${index + 1}</td><td>${row.name}</td>${columns.map(
            (column) => html`<td class="result">${cell(row.cells[column.id])}</td>`,
          )}<td class="result total">${cell(row.total)}</td></tr>`,
      )}</tbody>
    </table>`;
  return {
    title: windowTitle,
    document: html`<html lang="${locale}" dir="${direction}"><head><meta charset="utf-8" /><title>${windowTitle}</title>${faces ? styleElement(faces) : ""}${styleElement(sheet)}${styleElement(pageRule("a4-landscape", 0.4))}</head><body>${body}</body></html>`,
  };
}
