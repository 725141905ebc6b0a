// What the tour demands of every page, run in the page once it has settled. Each check gives
// plain sentences, so a failing tour lists what is wrong beside the route that shows it.

/** The links a page may carry outside the program: the default browser, mail and telephone. */
export const outsideSchemes = ["http:", "https:", "mailto:", "tel:"];

/**
 * Runs in the page with the exported routes ("/en/u/dashboard/" ...): returns the page's problems.
 */
export const inspectInPage = `
  const [routes, outside] = arguments;
  const exported = new Set(routes);
  const problems = [];
  // Without the observer nothing below would be seen: that is a fault of the tour itself.
  if (!Array.isArray(window.__pageProblems)) problems.push("the page observer did not run");
  for (const violation of window.__policyViolations ?? [])
    problems.push("content policy: " + violation.directive + " blocked " + (violation.blocked || violation.sample || "inline code"));
  for (const problem of window.__pageProblems ?? []) problems.push(problem.kind + ": " + problem.text);

  const dead = new Set();
  for (const anchor of document.querySelectorAll("a[href]")) {
    const written = anchor.getAttribute("href");
    let target;
    try { target = new URL(written, location.href); } catch { dead.add(written); continue; }
    if (target.origin === location.origin) {
      const path = target.pathname.endsWith("/") ? target.pathname : target.pathname + "/";
      if (!exported.has(path)) dead.add(written);
    } else if (!outside.includes(target.protocol)) dead.add(written);
  }
  for (const link of dead) problems.push("dead link: " + link);

  // Sideways scroll: the document, or the main area, wider than the window shows. A box that
  // scrolls sideways on its own (a wide table) stays inside its own width and is not counted.
  const root = document.scrollingElement ?? document.documentElement;
  const main = document.querySelector("main");
  const describe = (element) => {
    const name = element.tagName.toLowerCase() + (element.type ? "[type=" + element.type + "]" : "");
    const label = element.getAttribute("data-slot") ?? element.id ?? "";
    const text = (element.textContent ?? "").trim().replace(/\\s+/g, " ").slice(0, 40);
    return name + (label ? "[" + label + "]" : "") + (text ? ' "' + text + '"' : "");
  };
  const overflowing = (area) => {
    const box = area.getBoundingClientRect();
    const culprits = [];
    for (const element of area.querySelectorAll("*")) {
      const rect = element.getBoundingClientRect();
      if (rect.width === 0 || (rect.right <= box.right + 1 && rect.left >= box.left - 1)) continue;
      // Only the outermost culprit: its children overflow with it.
      if (culprits.some((outer) => outer.contains(element))) continue;
      let clipped = false;
      for (let up = element.parentElement; up && up !== area; up = up.parentElement) {
        const style = getComputedStyle(up);
        if (style.overflowX !== "visible" || style.position === "fixed") { clipped = true; break; }
      }
      if (!clipped) culprits.push(element);
    }
    return culprits.slice(0, 3).map(describe).join(", ");
  };
  if (root.scrollWidth > root.clientWidth + 1)
    problems.push("sideways scroll: the page is " + root.scrollWidth + " px wide in " + root.clientWidth + " px; " + overflowing(document.body));
  else if (main && main.scrollWidth > main.clientWidth + 1)
    problems.push("sideways scroll: the main area is " + main.scrollWidth + " px wide in " + main.clientWidth + " px; " + overflowing(main));
  return problems;
`;
