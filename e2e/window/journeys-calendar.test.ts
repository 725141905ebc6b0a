// The front desk plans a make-up session on the calendar, drags it to another day, marks a student
// absent with a reason, cancels the session, and prints the month. Each step shows in the calendar
// and is in the platform's database.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { printPageToPdf, readPrintout } from "./card-printing";
import { controls, pressEscape } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let scratch: string;
let kelto: KeltoWindow | undefined;
let token = "";

const description = "Rattrapage avant l'examen";
const day = 86_400_000;

type Event = {
  _id: string;
  date: number;
  endTime?: number | null;
  status?: string | null;
  description?: string | null;
};

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-calendar-"));
  kelto = await launchKelto({ home: path.join(scratch, "home") });
  token = await signIn(kelto);
  driven = kelto;
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

/** Run in each page of an undriven window: opens the calendar and presses its print button. */
const pressPrint = `(() => {
  if (window.top !== window) return;
  if (!location.pathname.endsWith("/u/calendar/")) {
    if (location.pathname.includes("/u/")) location.href = "/en/u/calendar/";
    return;
  }
  const timer = setInterval(() => {
    const button = document.querySelector('button[aria-label="Print"]');
    if (document.querySelectorAll("[data-event-id]").length === 0 || !button || button.disabled) return;
    clearInterval(timer);
    button.click();
  }, 200);
})();
`;

/** The session made in this journey, as the platform lists it around `around`. */
async function theSession(around: number): Promise<Event | undefined> {
  const { reply } = await sandbox.call(
    "/attendance/get-events",
    { date: around - 10 * day, withRange: true, endDate: around + 10 * day },
    token,
  );
  const events = (reply as { payload?: { events?: Event[] } }).payload?.events ?? [];
  return events.find((event) => event.description === description || event._id === created?._id);
}

let created: Event | undefined;
/** The driven window, for the steps that need one. */
let driven: KeltoWindow;
const element = (id: string) => ({ "element-6066-11e4-a52e-4f735466cecf": id });
const chipSelector = (id: string) => `[data-event-id="${id}"]`;

/** Opens a day of the month grid to all its events; "show less" leaves it open. */
async function expandDay(dayStart: number): Promise<void> {
  await driven.run(
    `const more = [...document.querySelectorAll(\`[data-drop-day="\${arguments[0]}"] button\`)].find((button) => /^\\+\\d+ more$/.test(button.textContent.trim()));
     more?.click();`,
    dayStart,
  );
}

const startOfDay = (instant: number) => {
  const midnight = new Date(instant);
  midnight.setHours(0, 0, 0, 0);
  return midnight.getTime();
};

/**
 * The session's card in the dashboard's schedule on its day (the strip runs from three days before
 * today to three after), then back to the calendar.
 */
async function onDashboard(id: string, dayStart: number): Promise<string> {
  await visit(driven, "/en/u/dashboard/");
  const offset = Math.round((dayStart - startOfDay(Date.now())) / day);
  await driven.waitFor(`document.querySelectorAll('fieldset button[aria-pressed]').length === 7`, 20_000);
  await driven.run(
    `document.querySelectorAll('fieldset button[aria-pressed]')[arguments[0]].click();`,
    3 + offset,
  );
  // The day's events may come after the strip and start collapsed: open them all until the card shows.
  await driven.waitFor(
    `(() => {
       if (document.querySelector(${JSON.stringify(`[data-event-id="${id}"]`)}) !== null) return true;
       [...document.querySelectorAll("button")].find((button) => /^Show all/.test(button.textContent.trim()))?.click();
       return false;
     })()`,
    20_000,
  );
  const text = await driven.run<string>(
    `const card = document.querySelector(arguments[0]);
     card.scrollIntoView({ block: "center" });
     return card.textContent;`,
    `[data-event-id="${id}"]`,
  );
  return text;
}

/** The calendar again, with the session's day open so its chip is on screen. */
async function backToCalendar(id: string, dayStart: number): Promise<void> {
  await visit(driven, "/en/u/calendar/");
  await driven.waitFor(`document.querySelectorAll("[data-event-id]").length > 0`, 20_000);
  await expandDay(dayStart);
  await driven.waitFor(`document.querySelector(${JSON.stringify(chipSelector(id))}) !== null`, 10_000);
}

async function chipIn(id: string): Promise<{ day: number; text: string } | null> {
  return driven.run<{ day: number; text: string } | null>(
    `const chip = document.querySelector(arguments[0]);
     if (!chip) return null;
     return { day: Number(chip.closest("[data-drop-day]")?.dataset.dropDay), text: chip.textContent };`,
    chipSelector(id),
  );
}

describe("a session on the calendar", () => {
  test("the month shows the school's events; a new session with a class is saved and shown", async () => {
    const page = controls(driven);
    await visit(driven, "/en/u/calendar/");
    await page.waitShown("button", "Add Event");
    await driven.waitFor(`document.querySelectorAll("[data-event-id]").length > 0`, 20_000);
    await driven.screenshot("journey-calendar-month");

    await page.click("button", "Add Event");
    await page.waitShown("heading", "Add Event");
    await page.fill("Classroom", "Math");
    await driven.waitFor(`document.querySelectorAll('ul[aria-label="Classroom"] button').length > 0`, 10_000);
    await driven.run(`document.querySelector('ul[aria-label="Classroom"] button').click();`);
    await page.fill("Description", description);
    await driven.screenshot("journey-calendar-new-session");
    await page.click("button", "Save");
    await page.waitGone("heading", "Add Event");

    const now = Date.now();
    created = await theSession(now);
    expect(created).toBeDefined();
    const session = created as Event;
    expect((session.endTime ?? 0) - session.date).toBe(60 * 60_000);
    await expandDay(startOfDay(session.date));
    await driven.waitFor(
      `document.querySelector(${JSON.stringify(chipSelector(session._id))}) !== null`,
      10_000,
    );

    expect(await onDashboard(session._id, startOfDay(session.date))).toContain("09:00");
    await driven.screenshot("journey-calendar-dashboard-added");
    await backToCalendar(session._id, startOfDay(session.date));
  });

  test("dragging it to another day moves its start and its end, and the grid shows it there", async () => {
    const session = created as Event;
    const before = await chipIn(session._id);
    if (before === null) throw new Error("the new session is not in the grid");
    // The next day in the grid, or the one before when it is the grid's last.
    const target = await driven.run<number>(
      `const days = [...document.querySelectorAll("[data-drop-day]")].map((cell) => Number(cell.dataset.dropDay));
       const at = days.indexOf(arguments[0]);
       return days[at + 1] ?? days[at - 1];`,
      before.day,
    );
    await driven.run(
      `document.querySelector(arguments[0]).scrollIntoView({ block: "center" });`,
      chipSelector(session._id),
    );
    const chip = await driven.client.findElement("css selector", chipSelector(session._id));
    const cell = await driven.client.findElement("css selector", `[data-drop-day="${target}"]`);
    await driven.client.performActions([
      {
        type: "pointer",
        id: "mouse",
        parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", duration: 0, origin: element(Object.values(chip)[0] as string), x: 0, y: 0 },
          { type: "pointerDown", button: 0 },
          { type: "pointerMove", duration: 150, origin: "pointer", x: 12, y: 4 },
          {
            type: "pointerMove",
            duration: 300,
            origin: element(Object.values(cell)[0] as string),
            x: 0,
            y: 10,
          },
          { type: "pointerUp", button: 0 },
        ],
      },
    ]);
    await driven.client.releaseActions();

    const shift = target - before.day;
    let moved: Event | undefined;
    const deadline = Date.now() + 10_000;
    while (Date.now() < deadline) {
      moved = await theSession(session.date);
      if (moved && moved.date !== session.date) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    // Clock changes aside, a move by whole days keeps the clock time, and the end follows.
    expect(Math.round(((moved?.date ?? 0) - session.date) / day)).toBe(Math.round(shift / day));
    expect((moved?.endTime ?? 0) - (moved?.date ?? 0)).toBe(60 * 60_000);
    expect(moved?.status).toBe("updated");
    await expandDay(target);
    await driven.waitFor(
      `document.querySelector(${JSON.stringify(chipSelector(session._id))})?.closest("[data-drop-day]")?.dataset.dropDay === ${JSON.stringify(String(target))}`,
      10_000,
    );
    // No click on the chip came with the drop.
    expect(await controls(driven).isShown("tab", "Information")).toBe(false);
    await driven.screenshot("journey-calendar-dragged");
    created = moved;

    await onDashboard(session._id, target);
    await driven.screenshot("journey-calendar-dashboard-dragged");
    await backToCalendar(session._id, target);
  });

  test("a student is marked absent with a reason from the event's attendance", async () => {
    const session = created as Event;
    const page = controls(driven);
    await driven.run(`document.querySelector(arguments[0]).click();`, chipSelector(session._id));
    await page.waitShown("tab", "Information");
    await page.waitShown("button", "Cancel Event");
    await driven.screenshot("journey-calendar-details");
    await page.click("tab", /Attendance/);
    await driven.waitFor(`document.querySelectorAll('[aria-label^="Justification of "]').length > 0`, 15_000);
    const student = await driven.run<string>(
      `const row = document.querySelector('[aria-label^="Justification of "]');
       const name = row.getAttribute("aria-label").replace("Justification of ", "");
       row.click();
       return name;`,
    );
    await page.waitShown("dialog", `Justification — ${student}`);
    await page.click("button", "Absent");
    await page.fill("Absence Reason", "Rendez-vous chez le médecin");
    await page.click("button", "Save Changes");
    await driven.screenshot("journey-calendar-justification");

    let absence: { isPresent?: boolean | null; absenceReason?: string | null } | undefined;
    const deadline = Date.now() + 10_000;
    while (Date.now() < deadline) {
      const { reply } = await sandbox.call(
        "/attendance/get-attendance-event",
        { eventId: session._id, pagination: { numItems: 200, cursor: null } },
        token,
      );
      const rows =
        (
          reply as {
            payload?: {
              attendances?: {
                student?: { name?: string; last?: string };
                isPresent?: boolean | null;
                absenceReason?: string | null;
              }[];
            };
          }
        ).payload?.attendances ?? [];
      absence = rows.find((row) => `${row.student?.name} ${row.student?.last}` === student);
      if (absence?.isPresent === false) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    expect(absence).toMatchObject({ isPresent: false, absenceReason: "Rendez-vous chez le médecin" });
    await pressEscape(driven);
    await page.waitGone("dialog", `Justification — ${student}`);
    await driven.waitFor(`document.body.textContent.includes("1 absent")`, 10_000);
  });

  test("cancelling it closes the dialog and the grid shows it struck through", async () => {
    const session = created as Event;
    const page = controls(driven);
    await page.click("tab", "Information");
    await page.click("button", "Cancel Event");
    await page.waitShown("alertdialog", "Cancel this event?");
    await page.click("button", "Confirm Cancel");
    await page.waitGone("tab", "Information");
    await driven.waitFor(
      `document.querySelector(${JSON.stringify(chipSelector(session._id))})?.textContent.includes("Cancelled")`,
      10_000,
    );
    const cancelled = await theSession(session.date);
    expect(cancelled).toMatchObject({ status: "canceled", description: null });
    await driven.screenshot("journey-calendar-cancelled");

    expect(await onDashboard(session._id, startOfDay(session.date))).toContain("Cancelled");
    await driven.screenshot("journey-calendar-dashboard-cancelled");
    await backToCalendar(session._id, startOfDay(session.date));
  });

  test("the month prints through a hidden frame, with the figures and the grid", async () => {
    const page = controls(driven);
    await driven.run(`document.querySelector("main")?.scrollTo(0, 0); window.scrollTo(0, 0);`);
    await page.click("button", "Print");
    await driven.waitFor(
      `document.querySelector('iframe[aria-hidden="true"]')?.contentDocument?.querySelector("table.month") != null`,
      15_000,
    );
    const printed = await driven.run<{ title: string; figures: string; days: number }>(
      `const frame = document.querySelector('iframe[aria-hidden="true"]');
       const printout = frame.contentDocument;
       // Brought on screen so the printout can be looked at.
       Object.assign(frame.style, { top: "0px", left: "0px", width: "100vw", height: "100vh", zIndex: 99999, background: "white" });
       return {
         title: printout.querySelector("h1").textContent,
         figures: printout.querySelector(".figures").textContent,
         days: printout.querySelectorAll("table.month td").length,
       };`,
    );
    expect(printed.title).toMatch(/^Calendar Export - \w+ \d{4}$/);
    expect(printed.figures).toContain("Total Events");
    expect(printed.days).toBe(42);
    await driven.screenshot("journey-calendar-printout");
  });

  test("the month prints to paper through GTK's dialog, from a window the driver does not hold", async () => {
    await kelto?.close();
    kelto = undefined;
    const pdf = await printPageToPdf(path.join(scratch, "home"), pressPrint, "calendar-month");
    const pages = await readPrintout(pdf);
    const text = pages.map((page) => page.text).join("\n");
    expect(text).toMatch(/Calendar Export - \w+ \d{4}/);
    expect(text).toContain("Total Events");
    expect(text).toContain("Generated by Calendar System");
    expect(text).toContain("École Privée El Fadjr");
  }, 120_000);
});
