import { describe, expect, it } from "vitest";
import english from "../../../messages/en/side-bar.json";
import { buildBreadcrumbs } from "./breadcrumbs";
import { activeNavigationId } from "./navigation";

const isSideBarKey = (label: string): label is keyof typeof english => Object.hasOwn(english, label);

function trail(pathname: string, locale = "en") {
  return buildBreadcrumbs(pathname, locale, isSideBarKey).map(({ label, href, current }) => ({
    label,
    href,
    current,
  }));
}

describe("breadcrumbs", () => {
  it.each([
    // A record's page: "Student" is no key of the namespace, whose type labels are lower-case.
    ["/ar/u/students/student/", "ar", [{ label: "Students", href: "/ar/u/students/", current: true }]],
    ["/en/u/classes/", "en", [{ label: "Classes", href: "/en/u/classes/", current: true }]],
    [
      "/fr/u/payments/create-payment-out/",
      "fr",
      [{ label: "Payments", href: "/fr/u/payments/", current: true }],
    ],
    ["/en/u/", "en", []],
    ["/en/u/profile/", "en", []],
  ])("%s", (pathname, locale, expected) => {
    expect(trail(pathname, locale)).toEqual(expected);
  });

  it("links every crumb but the last and keeps segments that name an entry anywhere", () => {
    expect(trail("/en/u/settings/dashboard/")).toEqual([
      { label: "Settings", href: "/en/u/settings/", current: false },
      { label: "Dashboard", href: "/en/u/settings/dashboard/", current: true },
    ]);
  });

  it("gives a crumb of an entry its icon", () => {
    const [crumb] = buildBreadcrumbs("/en/u/inbox/", "en", isSideBarKey);
    expect(crumb?.icon).toBeDefined();
  });
});

describe("active entry", () => {
  it.each([
    ["/ar/u/students/student/", "students"],
    ["/en/u/dashboard/", "dashboard"],
    ["/en/u/", "dashboard"],
    ["/fr/u/classes/class", "classes"],
  ])("%s is %s", (pathname, id) => {
    expect(activeNavigationId(pathname)).toBe(id);
  });
});
