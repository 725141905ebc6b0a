// A school whose every name, title and note is markup, quotes, closing tags or Arabic too long for
// its box: every page in English and Arabic, the dialogs that show those texts and every printout
// must show them as text, run nothing and keep working at the smallest window.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { controls } from "./controls";
import {
  type HostileSchool,
  hostileAll,
  hostileMark,
  hostileTexts,
  makeSchoolHostile,
} from "./hostile-school";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { fortnightAgo, pickDateSource, signIn, visit } from "./pages";
import { exportedRoutes } from "./routes";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

// The flat school of support classes, which takes payments: not the demo login.
const login = { email: demoSchools[1]?.email ?? "", password: demoPassword };

let sandbox: WindowSandbox;
let kelto: KeltoWindow;
let school: HostileSchool;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = makeSchoolHostile(sandbox.database, login.email);
  kelto = await launchKelto();
  await kelto.client.setWindowRect(null, null, 1024, 700);
  await signIn(kelto, login);
}, 120_000);

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

/**
 * Runs in the page: what in a document shows that a text became markup. `args[0]` is the mark a
 * running text sets; the document and its window are `args[1]`, `args[2]` when given.
 */
const markupProblems = `
  const faults = (doc, view, where) => {
    const found = [];
    if (view && view[mark] !== undefined) found.push(where + ": a text ran as a script");
    if (doc.querySelector('img[src="x"]')) found.push(where + ": an image was made from a text");
    if ([...doc.scripts].some((script) => script.textContent.includes(mark)))
      found.push(where + ": a script element was made from a text");
    if ([...doc.querySelectorAll("b")].some((bold) => bold.textContent === "gras"))
      found.push(where + ": an element was made from a text");
    const handler = [...doc.querySelectorAll("*")].find((element) =>
      [...element.attributes].some((attribute) => attribute.name.startsWith("on")));
    if (handler) found.push(where + ": an event handler attribute on " + handler.localName);
    return found;
  };`;

/** Runs in the page: every fault in the page, its frames and the printouts caught so far. */
const pageProblems = `
  const [mark] = arguments;
  ${markupProblems}
  const found = faults(document, window, location.pathname);
  for (const frame of document.querySelectorAll("iframe")) {
    try {
      if (frame.contentDocument) found.push(...faults(frame.contentDocument, frame.contentWindow, "a frame"));
    } catch {}
  }
  for (const violation of window.__policyViolations ?? [])
    found.push(location.pathname + ": the content policy refused " + violation.directive + " " + (violation.sample ?? ""));
  return found;`;

/**
 * Runs in the page: what makes it unusable at this size. The page scrolls sideways, or a control is
 * pushed out of the window, or something drawn over it takes its clicks.
 */
const layoutProblems = `
  const found = [];
  const root = document.documentElement;
  const outside = (element) => {
    const box = element.getBoundingClientRect();
    return box.width > 0 && (box.right > innerWidth + 1 || box.left < -1);
  };
  if (root.scrollWidth > root.clientWidth + 1) {
    // Named by the outermost elements that stick out, for whoever mends it.
    const culprits = [...document.body.querySelectorAll("*")]
      .filter((element) => outside(element) && !outside(element.parentElement))
      .slice(0, 3)
      .map((element) => element.localName + "." + String(element.className).slice(0, 80));
    found.push("the page scrolls sideways by " + (root.scrollWidth - root.clientWidth) + " px: " + culprits.join(", "));
  }
  // With a dialog open, the dialog is what the user works with.
  const scope = [...document.querySelectorAll("[role=dialog], [role=alertdialog]")].at(-1) ?? document;
  if (scope !== document && scope.scrollWidth > scope.clientWidth + 1)
    found.push("the dialog scrolls sideways by " + (scope.scrollWidth - scope.clientWidth) + " px");
  const name = (element) => (element.getAttribute("aria-label") || element.textContent || element.localName).trim().slice(0, 40);
  const scrollsSideways = (element) => {
    for (let parent = element.parentElement; parent; parent = parent.parentElement) {
      const overflow = getComputedStyle(parent).overflowX;
      if ((overflow === "auto" || overflow === "scroll") && parent.scrollWidth > parent.clientWidth) return true;
    }
    return false;
  };
  // A control that a scrolling box (a long dialog, say) has scrolled out of its view is reached by
  // scrolling it, not hidden.
  const scrolledAway = (element, y) => {
    for (let parent = element.parentElement; parent; parent = parent.parentElement) {
      const overflow = getComputedStyle(parent).overflowY;
      if (overflow !== "auto" && overflow !== "scroll") continue;
      const view = parent.getBoundingClientRect();
      if (y < view.top || y >= view.bottom) return true;
    }
    return false;
  };
  const controls = [...scope.querySelectorAll("button, a[href], input, select, textarea, [role=tab], [role=checkbox]")]
    .filter((element) => element.getClientRects().length > 0 && !element.closest("[inert], [aria-hidden=true]"))
    .filter((element) => getComputedStyle(element).visibility !== "hidden");
  for (const control of controls) {
    const box = control.getBoundingClientRect();
    if (box.width === 0 || box.height === 0 || box.bottom < 0 || box.top > innerHeight) continue;
    if ((box.left < -1 || box.right > innerWidth + 1) && !scrollsSideways(control)) {
      found.push("the control '" + name(control) + "' is pushed out of the window");
      continue;
    }
    const x = Math.min(Math.max(box.left + box.width / 2, 0), innerWidth - 1);
    const y = box.top + box.height / 2;
    if (y < 0 || y >= innerHeight || scrolledAway(control, y)) continue;
    const hit = document.elementFromPoint(x, y);
    // The page's bars, and a table's sticky column, cover what scrolls under them, as they should.
    const bars = "[data-sonner-toaster], header, nav";
    const sticky = (element) => {
      for (let each = element; each; each = each.parentElement)
        if (getComputedStyle(each).position === "sticky") return true;
      return false;
    };
    if (!hit || control.contains(hit) || hit.contains(control) || hit.closest(bars) || sticky(hit)) continue;
    if (scope === document && control.closest(bars)) continue;
    found.push("the control '" + name(control) + "' is covered by " + hit.localName + " '" + (hit.textContent ?? "").trim().slice(0, 40) + "'");
  }
  return found;`;

/** Runs in the page: wait until it shows nothing loading and has stopped changing, 8 s at most. */
const settled = `
  const started = performance.now();
  let changed = performance.now();
  const observer = new MutationObserver(() => { changed = performance.now(); });
  observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  const busy = '[aria-busy="true"], [data-slot="skeleton"], [data-slot="spinner"][role="status"]';
  while (performance.now() - started < 8000 && (document.querySelector(busy) || performance.now() - changed < 400))
    await new Promise((next) => setTimeout(next, 50));
  observer.disconnect();`;

/** Loads a page and waits for its data. */
async function show(route: string): Promise<void> {
  await visit(kelto, route);
  await kelto.settle(settled);
}

async function problemsHere({ layout: withLayout = true } = {}): Promise<string[]> {
  const markup = await kelto.run<string[]>(pageProblems, hostileMark);
  const layout = withLayout ? await kelto.run<string[]>(layoutProblems) : [];
  const where = await kelto.run<string>("return location.pathname + location.search;");
  return [...markup, ...layout.map((problem) => `${where}: ${problem}`)];
}

/** The query a page that shows one record needs, for the hostile school's records. */
function recordQuery(route: string): string {
  const query: [RegExp, string][] = [
    [/\/u\/students\/student\/$/, `?_id=${school.studentId}`],
    [/\/u\/teachers\/teacher\/$/, `?_id=${school.teacherId}`],
    [/\/u\/parents\/parent\/$/, `?_id=${school.parentId}`],
    [/\/u\/staff\/staff-member\/$/, `?_id=${school.staffId}`],
    [/\/u\/classes\/class\/$/, `?_id=${school.postsClassroomId}`],
    [/\/u\/classes\/(edit|duplicate)\/$/, `?_id=${school.classroomId}`],
    [/\/u\/payments\/create-student-payment\/$/, `?student=${school.studentId}`],
  ];
  return query.find(([pattern]) => pattern.test(route))?.[1] ?? "";
}

const screenshotName = (route: string) => `hostile${route.replaceAll("/", "-").replace(/-$/, "")}`;

test("every page in English and Arabic shows the school's texts as text and stays usable", async () => {
  const routes = (await exportedRoutes()).filter((route) => /^\/(en|ar)\//.test(route));
  expect(routes.length).toBeGreaterThan(60);
  const problems: string[] = [];
  for (const route of routes) {
    await show(`${route}${recordQuery(route)}`);
    // The public and sign-in pages show none of the school's texts: only their markup is checked.
    problems.push(...(await problemsHere({ layout: route.includes("/u/") })));
    await kelto.screenshot(screenshotName(route));
  }
  expect(problems).toEqual([]);
}, 900_000);

/**
 * Runs in the page: keeps what each printout is given. A print window's document is read as it is
 * handed to the printer (the driven web view prints nothing); a hidden frame's as it is written.
 */
const catchPrintouts = `
  const [mark] = arguments;
  ${markupProblems}
  window.__printouts = [];
  const keep = (doc, view) => window.__printouts.push({
    title: doc.title,
    text: doc.body?.textContent ?? "",
    problems: faults(doc, view, "the printout " + JSON.stringify(doc.title)),
  });
  const open = window.open.bind(window);
  window.open = (...args) => {
    const opened = open(...args);
    if (opened) opened.print = () => keep(opened.document, opened);
    return opened;
  };
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes)
        if (node.localName === "iframe" && node.contentWindow)
          node.contentWindow.print = () => keep(node.contentDocument, node.contentWindow);
  }).observe(document.body, { childList: true });`;

type Printout = { title: string; text: string; problems: string[] };

/** Presses what prints on the page shown, and gives the printout it made. */
async function printed(press: () => Promise<void>): Promise<Printout> {
  await kelto.run(catchPrintouts, hostileMark);
  await press();
  await kelto.waitFor("window.__printouts.length > 0", 30_000);
  const [printout] = await kelto.run<Printout[]>("return window.__printouts;");
  if (printout === undefined) throw new Error("nothing printed");
  return printout;
}

/** Clicks a button found by a script (for buttons named by hostile texts). */
async function clickWhere(script: string, what: string): Promise<void> {
  let element: Record<string, string> | null = null;
  const deadline = Date.now() + 20_000;
  while (element === null) {
    element = await kelto.run<Record<string, string> | null>(script);
    if (element !== null) break;
    if (Date.now() > deadline) throw new Error(`no ${what} on ${await kelto.run("return location.href;")}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await kelto.client.elementClick(Object.values(element)[0] ?? "");
}

/** Opens the first row: a click on its text would be taken for selecting that text. */
const openFirstRow = () => kelto.run(`document.querySelector("tbody tr td:nth-child(3)").click();`);
/** Clicks the button named `text`, in the dialog when one is open, once scrolled into view as a user would. */
const pressButton = (text: string) =>
  clickWhere(
    `const scope = [...document.querySelectorAll("[role=dialog]")].at(-1) ?? document;
     const button = [...scope.querySelectorAll("button")].find((each) => each.textContent.trim() === ${JSON.stringify(text)});
     button?.scrollIntoView({ block: "center" });
     return button ?? null;`,
    `button "${text}"`,
  );

const tickRows = async (count: number) => {
  for (let index = 0; index < count; index++)
    await clickWhere(
      `return document.querySelectorAll('tbody [role="checkbox"][aria-label="Select row"]')[${index}] ?? null;`,
      "row check box",
    );
};

describe("every printout writes the school's texts as text", () => {
  const page = () => controls(kelto);
  const cases: [string, string, () => Promise<void>][] = [
    [
      "the students' access cards",
      "/en/u/students/",
      async () => {
        await tickRows(6);
        await page().click("button", "Print Cards");
      },
    ],
    [
      "a receipt",
      "/en/u/payments/",
      async () => {
        await kelto.waitFor(`document.querySelector("tbody tr td:nth-child(3)")`);
        await openFirstRow();
        await page().waitShown("heading", "Receipt Details");
        // The dialog grows as the receipt arrives: its button is pressed once it stands still.
        await kelto.waitFor(`document.querySelector('[data-testid="receipt-details"]')`, 20_000);
        await kelto.settle(settled);
        await pressButton("Print Receipt");
      },
    ],
    [
      "the payments list",
      "/en/u/payments/",
      async () => {
        await tickRows(6);
        await page().click("button", "Print Selected");
      },
    ],
    [
      "the student's card",
      "/en/u/students/student/?_id=STUDENT",
      () => page().click("button", /^Print card$/i),
    ],
    [
      "a transcript",
      "/en/u/students/student/?_id=STUDENT&tab=grades",
      () =>
        clickWhere(
          `return [...document.querySelectorAll("main button")].find((button) => button.textContent.includes("Level")) ?? null;`,
          "transcript button",
        ),
    ],
    [
      "the teacher's card",
      "/en/u/teachers/teacher/?_id=TEACHER",
      () => page().click("button", /^Print card$/i),
    ],
    ["the calendar month", "/en/u/calendar/", () => page().click("button", "Print")],
    ["the marks sheet", "/en/u/classes/class/?_id=CLASS&tab=marks", () => page().click("button", "Print")],
    [
      "the class attendance",
      "/en/u/classes/class/?_id=CLASS&tab=attendance",
      () => page().click("button", "Print"),
    ],
    [
      "the salary proof",
      "/en/u/payments/create-payment-out/?user=TEACHER",
      async () => {
        await kelto.waitFor(`document.body.textContent.includes("(Teacher)")`, 20_000);
        await kelto.run(`document.querySelector('button[role="combobox"]').dispatchEvent(
          new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));`);
        await page().click("option", "Salary");
        await page().waitShown("button", "Calculate Salary");
        await kelto.run(`(${pickDateSource})(arguments[0], arguments[1]);`, "Start Date", fortnightAgo());
        await page().click("button", "Calculate Salary");
        await page().click("button", "View Proofs Data");
        await page().click("button", "Print");
      },
    ],
  ];

  test.each(cases)(
    "%s",
    async (name, route, press) => {
      await show(
        route
          .replace("STUDENT", school.studentId)
          .replace("TEACHER", school.teacherId)
          .replace("CLASS", school.classroomId),
      );
      const printout = await printed(press);
      await kelto.screenshot(`hostile-print-${name.replaceAll(/\W+/g, "-")}`);
      expect(printout.problems, name).toEqual([]);
      // The texts are printed, as they are: the school's own lines, or its people's names.
      const shown = [hostileAll, ...hostileTexts].filter((text) => printout.text.includes(text));
      expect(shown.length, `${name}: ${printout.text.slice(0, 300)}`).toBeGreaterThan(0);
      expect(await problemsHere()).toEqual([]);
    },
    120_000,
  );
});

describe("the dialogs and drawers that show the school's texts stay usable", () => {
  const page = () => controls(kelto);
  const cases: [string, string, () => Promise<void>][] = [
    [
      "an event's details",
      "/en/u/calendar/",
      async () => {
        await kelto.waitFor(`document.querySelector("[data-event-id]")`, 20_000);
        await kelto.run(`document.querySelector("[data-event-id]").click();`);
        await page().waitShown("button", "Cancel Event");
      },
    ],
    [
      "an absence's justification",
      "/en/u/students/student/?_id=STUDENT&tab=absences",
      async () => {
        await clickWhere(
          `return document.querySelector("main section li > button:not(:disabled)") ?? null;`,
          "absence",
        );
        await page().waitShown("dialog", /^Justification/);
      },
    ],
    [
      "a post's comments",
      "/en/u/classes/class/?_id=CLASS&tab=posts",
      async () => {
        await page().click("button", "Comments");
        await page().waitShown("dialog", /Comments/);
      },
    ],
  ];

  test.each(cases)(
    "%s",
    async (name, route, open) => {
      await show(route.replace("STUDENT", school.studentId).replace("CLASS", school.postsClassroomId));
      await open();
      await kelto.settle(settled);
      await kelto.screenshot(`hostile-dialog-${name.replaceAll(/\W+/g, "-")}`);
      expect(await problemsHere(), name).toEqual([]);
    },
    120_000,
  );
});

describe("in a school of groups, the group's sheets print its texts as text", () => {
  // A training centre: groups of subjects, which take payments.
  const grouped = { email: demoSchools[3]?.email ?? "", password: demoPassword };
  let groups: HostileSchool;

  beforeAll(async () => {
    groups = makeSchoolHostile(sandbox.database, grouped.email);
    await kelto.run("localStorage.clear();");
    await visit(kelto, "/en/login/");
    await signIn(kelto, grouped);
  }, 60_000);

  test("the group's page in Arabic stays usable", async () => {
    await show(`/ar/u/classes/class/?_id=${groups.groupId}&type=group`);
    await kelto.screenshot("hostile-grouped-group-page");
    expect(await problemsHere()).toEqual([]);
  });

  const cases: [string, () => string, () => Promise<void>][] = [
    [
      "a semester transcript",
      () => `/en/u/students/student/?_id=${groups.groupStudentId}&tab=grades`,
      () => controls(kelto).click("button", /^1st (Semester|Trimester)$/),
    ],
    [
      "the group's marks sheet",
      () => `/ar/u/classes/class/?_id=${groups.groupId}&type=group&tab=marks`,
      () => controls(kelto).click("button", "طباعة"),
    ],
  ];

  test.each(cases)(
    "%s",
    async (name, route, press) => {
      await show(route());
      const printout = await printed(press);
      await kelto.screenshot(`hostile-grouped-${name.replaceAll(/\W+/g, "-")}`);
      expect(printout.problems, name).toEqual([]);
      expect(
        [hostileAll, ...hostileTexts].some((text) => printout.text.includes(text)),
        name,
      ).toBe(true);
      expect(await problemsHere()).toEqual([]);
    },
    120_000,
  );
});
