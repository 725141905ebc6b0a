/**
 * A full page load. Changing the signed-in account always ends with one, so no page keeps state
 * from the previous account.
 */
export function loadPage(path: string): void {
  window.location.assign(path);
}
