import type { SalaryCalculation } from "@kelto/contract";
import {
  css,
  html,
  type PrintResult,
  pageFontFaces,
  pageRule,
  printDocument,
  type SafeHtml,
  type SchoolLines,
  styleElement,
  styleRules,
} from "@/lib/printing";
import { contractKind } from "./payment-out-rules";

// The proof is the school's audit record of a salary and is always written in English.

export interface SalaryProof {
  teacherName: string;
  /** The period as the date boxes show it. */
  start: string;
  end: string;
  calculation: SalaryCalculation;
  school: SchoolLines;
  generatedAt: number;
}

const numbers = new Intl.NumberFormat("en-US", { maximumFractionDigits: 2 });
const dzd = (amount: number) => `${numbers.format(amount)} DZD`;
const day = (instant: number) =>
  new Date(instant).toLocaleDateString("en-GB", { day: "2-digit", month: "short", year: "numeric" });
const moment = (instant: number) =>
  new Date(instant).toLocaleString("en-GB", {
    day: "2-digit",
    month: "short",
    year: "numeric",
    hour: "2-digit",
    minute: "2-digit",
  });

const contractNames = {
  fixed: "Fixed Salary",
  share: "Revenue Share",
  bySession: "Per Session",
  byHour: "Per Hour",
} as const;

const sheet = css`
  body { font-family: "Inter Variable", "Segoe UI", sans-serif; color: #111; font-size: 12px; margin: 0; }
  h1 { font-size: 20px; color: #5652a2; margin: 0 0 4px; }
  h2 { font-size: 14px; margin: 18px 0 8px; color: #090555; }
  h3 { font-size: 12px; margin: 12px 0 6px; }
  .muted { color: #666; }
  .school { text-align: right; font-size: 11px; line-height: 15px; }
  header { display: flex; justify-content: space-between; gap: 16px; border-bottom: 2px solid #5652a2; padding-bottom: 10px; }
  .warning { margin-top: 14px; border: 1px solid #f59e0b; background: #fef3c7; color: #92400e; padding: 8px 10px; border-radius: 6px; }
  .box { margin-top: 14px; border: 1px solid #ddd; border-radius: 8px; padding: 10px 12px; display: grid; grid-template-columns: max-content 1fr; gap: 4px 16px; }
  .box dt { color: #555; }
  .box dd { margin: 0; font-weight: 600; }
  .total { font-size: 14px; color: #5652a2; }
  table { width: 100%; border-collapse: collapse; margin-top: 4px; }
  th { text-align: left; background: #5652a2; color: #fff; padding: 5px 6px; font-weight: 600; }
  td { padding: 4px 6px; border-bottom: 1px solid #eee; }
  tr:nth-child(even) td { background: #f5f5ff; }
  .amount { text-align: right; white-space: nowrap; }
  .classroom { margin-top: 12px; break-inside: avoid; }
`;

function figures(calculation: SalaryCalculation): SafeHtml {
  const stats = calculation.stats;
  const row = (label: string, value: string) => html`<dt>${label}</dt><dd>${value}</dd>`;
  if ("months" in stats)
    return html`${row("Months:", numbers.format(stats.months))}${row("Price per Month:", dzd(stats.pricePerMonth))}`;
  if ("totalRevenue" in stats)
    return html`${row("Total School Revenue:", dzd(stats.totalRevenue))}${row(
      "Percentage Cut:",
      `${numbers.format(stats.percentage)}%`,
    )}`;
  if ("totalSessions" in stats)
    return html`${row("Total Sessions:", numbers.format(stats.totalSessions))}${row(
      "Price per Session:",
      dzd(stats.pricePerSession),
    )}`;
  return html`${row("Total Hours:", `${numbers.format(stats.totalHours)} hrs`)}${row(
    "Price per Hour:",
    dzd(stats.pricePerHour),
  )}`;
}

function itemisation(calculation: SalaryCalculation): SafeHtml | null {
  if (calculation.proofs.length === 0) return null;
  const kind = contractKind(calculation.stats);
  if (kind === "share") {
    const classes = calculation.proofs.flatMap((proof) => ("classroomRevenue" in proof ? [proof] : []));
    return html`<h2>Classroom Breakdown</h2>${classes.map(
      (proof) => html`<section class="classroom">
        <h3>${proof.classroomName || "Classroom"}</h3>
        <p class="muted">Classroom Revenue: ${dzd(proof.classroomRevenue)} | Teacher Share: ${dzd(proof.teacherShare)}</p>
        ${
          proof.receipts.length === 0
            ? html`<p class="muted">No receipts</p>`
            : html`<table><thead><tr><th colspan="3">Receipts</th></tr><tr><th>Sender</th><th>Date</th><th class="amount">Value</th></tr></thead><tbody>${proof.receipts.map(
                (receipt) =>
                  html`<tr><td>${`${receipt.sender?.name ?? ""} ${receipt.sender?.last ?? ""}`.trim() || "—"}</td><td>${day(
                    receipt.date,
                  )}</td><td class="amount">${dzd(receipt.value)}</td></tr>`,
              )}</tbody></table>`
        }
      </section>`,
    )}`;
  }
  const sessions = calculation.proofs.flatMap((proof) => ("eventId" in proof ? [proof] : []));
  if (kind === "byHour") {
    return html`<h2>Hours Itemization</h2><table><thead><tr><th>Date</th><th>Classroom Name</th><th class="amount">Duration (Hours)</th><th class="amount">Amount</th></tr></thead><tbody>${sessions.map(
      (session) =>
        html`<tr><td>${moment(session.date)}</td><td>${session.classroomName ?? ""}</td><td class="amount">${
          "durationHours" in session ? numbers.format(session.durationHours) : ""
        }</td><td class="amount">${dzd(session.amount)}</td></tr>`,
    )}</tbody></table>`;
  }
  if (kind === "bySession") {
    return html`<h2>Sessions Itemization</h2><table><thead><tr><th>Date</th><th>Classroom Name</th><th class="amount">Amount</th></tr></thead><tbody>${sessions.map(
      (session) =>
        html`<tr><td>${moment(session.date)}</td><td>${session.classroomName ?? ""}</td><td class="amount">${dzd(
          session.amount,
        )}</td></tr>`,
    )}</tbody></table>`;
  }
  return null;
}

/** The printed proof of a salary: who, which period, the contract's figures, the total and the items. */
export function salaryProofDocument(proof: SalaryProof, fontFaces = styleRules("")): SafeHtml {
  const { calculation, school } = proof;
  const name = proof.teacherName.trim() || "Teacher";
  const kind = contractKind(calculation.stats);
  return html`<html lang="en"><head><meta charset="utf-8"><title>Salary Proof - ${name}</title>${styleElement(
    fontFaces,
  )}${styleElement(pageRule("a4-portrait", 0.5))}${styleElement(sheet)}</head><body>
    <header>
      <div><h1>Salary Calculation Proof</h1><p class="muted">Generated on ${moment(proof.generatedAt)}</p></div>
      <div class="school">${[school.name, school.location, school.phone, school.email]
        .filter((line) => line !== "")
        .map((line) => html`<div>${line}</div>`)}</div>
    </header>
    ${
      calculation.paidBefore
        ? html`<p class="warning"><strong>Attention:</strong> A salary payment was already recorded for this teacher during this period.</p>`
        : null
    }
    <dl class="box">
      <dt>Teacher:</dt><dd>${name}</dd>
      <dt>Period:</dt><dd>${proof.start} to ${proof.end}</dd>
      <dt>Contract Type:</dt><dd>${kind === null ? "Teacher Salary" : contractNames[kind]}</dd>
      ${figures(calculation)}
      <dt class="total">Total Salary:</dt><dd class="total">${dzd(calculation.amount)}</dd>
    </dl>
    ${itemisation(calculation)}
  </body></html>`;
}

/** Prints the proof in a window of its own, which closes half a second after the dialog. */
export async function printSalaryProof(proof: SalaryProof): Promise<PrintResult> {
  let printed: Window | null = null;
  const result = await printDocument({
    document: salaryProofDocument(proof, pageFontFaces(document, ["Inter Variable"])),
    target: "window",
    paper: "a4-portrait",
    prepare: (written) => {
      printed = written.defaultView;
    },
  });
  const opened: Window | null = printed;
  if (opened !== null) setTimeout(() => (opened as Window).close(), 500);
  return result;
}
