import type { ClassMarks, SemesterMarks, StudentMarks } from "@kelto/contract";
import { css, html, type SafeHtml, type StyleRules, styleElement } from "@/lib/printing";

// Grade reports are printed in French, whatever the page's language: the documents families keep.

type Value = number | "N/A" | null | undefined;

const isNumber = (value: Value): value is number => typeof value === "number" && Number.isFinite(value);
const capitalised = (word: string) => word.charAt(0).toUpperCase() + word.slice(1);
const frenchDate = (at: Date) =>
  new Intl.DateTimeFormat("fr-FR", { day: "2-digit", month: "long", year: "numeric" }).format(at);

function mark(value: Value): SafeHtml {
  return isNumber(value) ? html`${value.toFixed(2)}` : html`<span class="na">N/A</span>`;
}

/** A total or average: green from the pass mark of 10 upward, red below, grey "N/A" without one. */
function result(value: Value, suffix = ""): SafeHtml {
  if (!isNumber(value)) return html`<span class="na">N/A</span>`;
  return html`<span class="${value >= 10 ? "pass" : "fail"}">${value.toFixed(2)}${suffix}</span>`;
}

const sheet = css`
  body { font-family: "Inter Variable", system-ui, sans-serif; color: #111827; margin: 24px; font-size: 12px; }
  h1 { font-size: 20px; margin: 0 0 4px; }
  h2 { font-size: 15px; margin: 20px 0 6px; }
  .meta { color: #4b5563; margin-bottom: 12px; }
  table { width: 100%; border-collapse: collapse; margin-top: 6px; }
  th, td { border: 1px solid #d1d5db; padding: 6px 8px; text-align: start; }
  th { background: #f3f4f6; font-weight: 600; }
  tfoot td { font-weight: 600; }
  .na { color: #9ca3af; font-style: italic; }
  .pass { color: #16a34a; font-weight: 600; }
  .fail { color: #dc2626; font-weight: 600; }
  .summary { display: flex; gap: 24px; margin-top: 8px; font-weight: 600; }
`;

function page(title: string, body: SafeHtml, faces: StyleRules | undefined): SafeHtml {
  return html`<html lang="fr" dir="ltr"><head><meta charset="utf-8" /><title>${title}</title>${faces ? styleElement(faces) : ""}${styleElement(sheet)}</head><body>${body}</body></html>`;
}

function studentName(marks: StudentMarks): string {
  return `${marks.student?.name ?? ""} ${marks.student?.last ?? ""}`.trim();
}

/** The grade types of the reported semesters, in the order they first appear. */
function gradeTypes(semesters: readonly SemesterMarks[]): string[] {
  const types: string[] = [];
  for (const semester of semesters) {
    for (const entry of semester.classrooms) {
      for (const type of Object.keys(entry.grades)) if (!types.includes(type)) types.push(type);
    }
  }
  return types;
}

function semesterTable(semester: SemesterMarks, types: readonly string[], headed: boolean): SafeHtml {
  const rows = semester.classrooms.map(
    (entry) => html`<tr>
      <td>${entry.classroom.title}</td>
      <td>${isNumber(entry.coefficient) ? entry.coefficient : "—"}</td>
      ${types.map((type) => html`<td>${mark(entry.grades[type]?.value)}</td>`)}
      <td>${entry.exempted === true ? html`<span class="na">N/A</span>` : result(entry.total)}</td>
    </tr>`,
  );
  return html`<section>
    ${headed ? html`<h2>Semestre ${semester.semester}</h2>` : ""}
    <table>
      <thead><tr><th>Matière</th><th>Coeff</th>${types.map((type) => html`<th>${capitalised(type)}</th>`)}<th>Moyenne</th></tr></thead>
      <tbody>${rows}</tbody>
    </table>
    <div class="summary">
      <span>Coefficient: ${semester.totalCoefficient ?? 0}</span>
      <span>Points: ${(semester.totalPoints ?? 0).toFixed(2)}</span>
      <span>Moyenne: ${result(semester.gpa, " / 20")}</span>
    </div>
  </section>`;
}

/** The report of one semester (`semester` given) or of the whole year, for grouped schools. */
export function semesterReport(
  marks: StudentMarks,
  semester: number | undefined,
  today: Date,
  faces?: StyleRules,
): { title: string; document: SafeHtml } {
  const name = studentName(marks);
  const label = semester === undefined ? "Relevé Complet" : `Semestre ${semester}`;
  const reported = (marks.semesters ?? []).filter(
    (entry) => semester === undefined || entry.semester === semester,
  );
  const types = gradeTypes(reported);
  const title = `${name} - ${label}`;
  const body = html`<h1>${name}</h1>
    <div class="meta">${[marks.group?.title, label, frenchDate(today)].filter(Boolean).join(" · ")}</div>
    ${reported.map((entry) => semesterTable(entry, types, semester === undefined))}`;
  return { title, document: page(title, body, faces) };
}

function classTable(entry: ClassMarks): SafeHtml {
  const rows = Object.entries(entry.grades).map(
    ([type, grade]) => html`<tr>
      <td>${capitalised(type)}</td>
      <td>${mark(grade.value)}</td>
      <td>${isNumber(grade.value) && isNumber(grade.coefficient) ? grade.coefficient : html`<span class="na">N/A</span>`}</td>
    </tr>`,
  );
  const place = [entry.classroom.level, entry.classroom.field].filter(Boolean).join(" · ");
  return html`<section>
    <h2>${entry.classroom.title}</h2>
    <div class="meta">Niveau ${place}</div>
    <table>
      <thead><tr><th>Type</th><th>Note</th><th>Coefficient</th></tr></thead>
      <tbody>${rows}</tbody>
      <tfoot><tr><td>Total</td><td colspan="2">${result(entry.total)}</td></tr></tfoot>
    </table>
  </section>`;
}

/** The report of the pressed class, for schools of one classroom per subject. */
export function classReport(
  marks: StudentMarks,
  classroomId: string,
  today: Date,
  faces?: StyleRules,
): { title: string; document: SafeHtml } {
  const name = studentName(marks);
  const title = `${name} - Relevé`;
  const pressed = (marks.classrooms ?? []).filter((entry) => entry.classroom._id === classroomId);
  const body = html`<h1>${name}</h1>
    <div class="meta">${frenchDate(today)}</div>
    ${pressed.map(classTable)}`;
  return { title, document: page(title, body, faces) };
}
