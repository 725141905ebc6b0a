import type { CalendarEvent } from "@kelto/contract";
import type { Locale as DateLocale } from "date-fns";
import { format, isSameMonth } from "date-fns";
import { enGB } from "date-fns/locale";
import { eventKind, isOnlineEvent, kindColours, teacherName } from "@/features/event-details";
import {
  css,
  html,
  pageRule,
  type SafeHtml,
  type SchoolLines,
  type StyleRules,
  styleElement,
} from "@/lib/printing";
import { type CalendarView, printedMonthDays } from "./calendar-range";

/** The printout's texts, in the page's language. */
export type CalendarPrintTexts = {
  export: (month: string) => string;
  generatedOn: (date: string) => string;
  footer: (date: string) => string;
  totalEvents: string;
  onlineEvents: string;
  classrooms: string;
  teachers: string;
  eventsList: string;
  schoolName: string;
  notAvailable: string;
  systemName: string;
  online: string;
  titleOf: (event: CalendarEvent) => string;
};

export type CalendarDocumentInput = {
  view: CalendarView;
  shown: Date;
  /** The events as filtered on the page. */
  events: readonly CalendarEvent[];
  now: Date;
  school: SchoolLines;
  logoUrl: string;
  fontFaces: StyleRules;
  texts: CalendarPrintTexts;
  locale: string;
  dateLocale: DateLocale;
};

const english = { locale: enGB };
// 20 mm on every side.
const margin = 20 / 25.4;

/** The four figures over the printed events. */
export function printedFigures(events: readonly CalendarEvent[]) {
  const titles = new Set<string>();
  const teachers = new Set<string>();
  for (const event of events) {
    const title = event.classroom?.title?.trim();
    if (title) titles.add(title);
    const teacher = teacherName(event);
    if (teacher) teachers.add(teacher);
  }
  return {
    total: events.length,
    online: events.filter(isOnlineEvent).length,
    classrooms: titles.size,
    teachers: teachers.size,
  };
}

function monthGrid(input: CalendarDocumentInput): SafeHtml {
  const days = printedMonthDays(input.shown);
  const weeks = Array.from({ length: 6 }, (_, week) => days.slice(week * 7, week * 7 + 7));
  const byDay = (day: Date) => {
    const start = day.getTime();
    const next = new Date(day);
    next.setDate(next.getDate() + 1);
    return input.events.filter((event) => event.date >= start && event.date < next.getTime());
  };
  return html`<table class="month">
  <thead><tr>${(weeks[0] ?? []).map((day) => html`<th>${format(day, "EEEE", { locale: input.dateLocale })}</th>`)}</tr></thead>
  <tbody>${weeks.map(
    (week) =>
      html`<tr>${week.map(
        (day) => html`<td class="${isSameMonth(day, input.shown) ? "" : "outside"}">
    <div class="day-number">${format(day, "d")}</div>
    ${byDay(day).map((event) => {
      const teacher = teacherName(event);
      return html`<div class="event" style="border-inline-start-color: ${kindColours[eventKind(event)].text}">
      <span class="time">${format(event.date, "h:mm a", english)}</span> <span class="title">${input.texts.titleOf(event)}</span>${
        teacher && html`<div class="teacher">${teacher}</div>`
      }</div>`;
    })}
  </td>`,
      )}</tr>`,
  )}</tbody>
</table>`;
}

function eventsList(input: CalendarDocumentInput): SafeHtml {
  const sorted = [...input.events].sort((first, second) => first.date - second.date);
  return html`<h2>${input.texts.eventsList}</h2>
<ol class="list">${sorted.map((event) => {
    const classroom = event.classroom;
    const details = [
      classroom?.field,
      classroom?.level,
      teacherName(event),
      isOnlineEvent(event) ? input.texts.online : null,
    ].filter((part): part is string => typeof part === "string" && part.trim() !== "");
    return html`<li style="border-inline-start-color: ${kindColours[eventKind(event)].text}">
  <div class="title">${input.texts.titleOf(event)}</div>
  <div class="when">${format(event.date, "MMM d", english)} · ${format(event.date, "h:mm a", english)}${
    typeof event.endTime === "number" && html` – ${format(event.endTime, "h:mm a", english)}`
  }</div>
  ${details.length > 0 && html`<div class="details">${details.join(" · ")}</div>`}
</li>`;
  })}</ol>`;
}

const styles = css`
* { box-sizing: border-box; }
body { margin: 0; font-family: "Inter Variable", "Cairo Variable", sans-serif; color: #111827; font-size: 10px; }
header { display: flex; justify-content: space-between; align-items: center; border-bottom: 2px solid #7c3aed; padding-bottom: 8px; }
header .school { font-size: 11px; line-height: 1.5; }
header .school strong { font-size: 14px; }
header img { width: 40px; height: 40px; }
h1 { font-size: 16px; margin: 12px 0 2px; }
.generated { color: #6b7280; margin-bottom: 10px; }
.figures { display: grid; grid-template-columns: repeat(4, 1fr); gap: 8px; margin-bottom: 12px; }
.figures div { border: 1px solid #e5e7eb; border-radius: 6px; padding: 6px 8px; }
.figures b { display: block; font-size: 16px; }
table.month { width: 100%; border-collapse: collapse; table-layout: fixed; }
table.month th { background: #f3f4f6; padding: 4px; font-size: 9px; border: 1px solid #e5e7eb; }
table.month td { border: 1px solid #e5e7eb; vertical-align: top; height: 88px; padding: 3px; overflow: hidden; }
table.month td.outside { background: #fafafa; color: #9ca3af; }
.day-number { font-weight: 600; margin-bottom: 2px; }
.event { border-inline-start: 3px solid; padding-inline-start: 3px; margin-bottom: 2px; font-size: 8px; line-height: 1.25; }
.event .time { color: #6b7280; }
.teacher { color: #6b7280; }
h2 { font-size: 13px; margin: 8px 0; }
ol.list { list-style: none; margin: 0; padding: 0; }
ol.list li { border-inline-start: 3px solid; padding: 4px 8px; margin-bottom: 4px; break-inside: avoid; background: #fafafa; }
ol.list .title { font-weight: 600; font-size: 11px; }
ol.list .when, ol.list .details { color: #4b5563; }
footer { margin-top: 14px; border-top: 1px solid #e5e7eb; padding-top: 6px; color: #6b7280; display: flex; justify-content: space-between; }
`;

/** The calendar's printout: the school's lines, the figures, then the month grid or the list of events. */
export function calendarDocument(input: CalendarDocumentInput): SafeHtml {
  const { school, texts, now } = input;
  const figures = printedFigures(input.events);
  const month = format(input.shown, "MMMM yyyy", { locale: input.dateLocale });
  return html`<html lang="${input.locale}" dir="${input.locale === "ar" ? "rtl" : "ltr"}">
<head>
<meta charset="utf-8" />
<title>${texts.export(month)}</title>
${styleElement(input.fontFaces)}
${styleElement(pageRule("a4-portrait", margin))}
${styleElement(styles)}
</head>
<body>
<header>
  <div class="school">
    <strong>${school.name || texts.schoolName}</strong>
    ${school.email && html`<div>${school.email}</div>`}
    ${school.phone && html`<div>${school.phone}</div>`}
    <div>${school.location || texts.notAvailable}</div>
  </div>
  <img src="${input.logoUrl}" alt="" />
</header>
<h1>${texts.export(month)}</h1>
<div class="generated">${texts.generatedOn(format(now, "MMMM d, yyyy 'at' h:mm a", english))}</div>
<div class="figures">
  <div>${texts.totalEvents}<b>${figures.total}</b></div>
  <div>${texts.onlineEvents}<b>${figures.online}</b></div>
  <div>${texts.classrooms}<b>${figures.classrooms}</b></div>
  <div>${texts.teachers}<b>${figures.teachers}</b></div>
</div>
${input.view === "month" ? monthGrid(input) : eventsList(input)}
<footer>
  <span>${texts.footer(format(now, "MMMM d, yyyy 'at' h:mm:ss a", english))}</span>
  <span>© ${now.getFullYear()} ${school.name || texts.systemName}</span>
</footer>
</body>
</html>`;
}
