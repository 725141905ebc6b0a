// Moving between the interface's pages, and signing in to the demo school through the login
// page as a user does.
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { controls } from "./controls";
import type { KeltoWindow } from "./kelto-window";

/** The school that the sandbox fills with data: the login `make run` prints. */
export const demoSchool = { email: demoSchools[0]?.email ?? "", password: demoPassword };

/** True in the page once React has hydrated it (the body carries its props), whichever page it is. */
export const pageHydrated = `Object.keys(document.body).some((key) => key.startsWith("__reactProps"))`;

/**
 * Waits until the window shows the page at `pathname` (such as "/en/login/"). A full load of
 * "/en/login" serves the same page without the trailing slash.
 */
export async function waitForPath(kelto: KeltoWindow, pathname: string, timeoutMs = 30_000): Promise<void> {
  await kelto.waitFor(
    `(location.pathname.endsWith("/") ? location.pathname : location.pathname + "/") === ${JSON.stringify(pathname)} && document.readyState === "complete"`,
    timeoutMs,
  );
}

/** Loads `route` (such as "/fr/login/") as a full page load and waits until the new page is there. */
export async function visit(kelto: KeltoWindow, route: string): Promise<void> {
  // The mark goes with the page it is set on: a page without it is the new one.
  await kelto.run("window.__leaving = true; location.href = arguments[0];", route);
  await kelto.waitFor(`!window.__leaving && document.readyState === "complete"`, 20_000);
}

/** The bearer token the page holds, or null. */
export const storedToken = (kelto: KeltoWindow) =>
  kelto.run<string | null>(`return localStorage.getItem("kelto.token");`);

/**
 * Signs in on the login page that the window shows (the guard sends a signed-out window there)
 * and waits for the dashboard; returns the token the page then holds.
 */
export async function signIn(kelto: KeltoWindow, login = demoSchool): Promise<string> {
  await waitForPath(kelto, "/en/login/");
  const page = controls(kelto);
  await page.fill("Email, Phone number or Username", login.email);
  await page.fill("Password", login.password);
  await page.click("button", "Login");
  await waitForPath(kelto, "/en/u/dashboard/");
  const token = await storedToken(kelto);
  if (token === null) throw new Error("signed in, but the page holds no token");
  return token;
}

/**
 * The source of a page function `(label, day)` that sets the date field labelled `label` to `day`
 * (YYYY-MM-DD) as picking it would: React hears the input event.
 */
export const pickDateSource = `(label, day) => {
  const field = [...document.querySelectorAll("label")].find((each) => each.textContent.trim() === label)?.control;
  if (!(field instanceof HTMLInputElement)) throw new Error("no date field " + label);
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, day);
  field.dispatchEvent(new Event("input", { bubbles: true }));
}`;

/**
 * A salary period's first day (YYYY-MM-DD, local) two weeks back: the month so far may have held
 * no session yet (on its first day), those two weeks have.
 */
export function fortnightAgo(now = new Date()): string {
  const day = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 14);
  const two = (value: number) => String(value).padStart(2, "0");
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`;
}
