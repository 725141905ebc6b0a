// A click on these belongs to the control itself, not to the row around it.
const ownClickTargets = [
  "button",
  "a",
  "input",
  "label",
  "span",
  '[role="checkbox"]',
  '[role="menuitem"]',
  '[role="menu"]',
  '[role="dialog"]',
  "[data-radix-popper-content-wrapper]",
].join(",");

/**
 * Whether a click on a row should open it. Popups are drawn outside the row but their events still
 * reach it through the component tree, so a target outside the row's own elements never counts.
 */
export function opensRow(row: Element, target: EventTarget | null): boolean {
  if (!(target instanceof Element) || !row.contains(target)) return false;
  const control = target.closest(ownClickTargets);
  return control === null || !row.contains(control);
}
