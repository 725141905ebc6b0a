import { describe, expect, it } from "vitest";
import { pageHeads, routeMetadata, routes } from "./page-heads";
import { routing } from "./routing";

describe("page heads", () => {
  it("has all 38 routes, each once, with a title and a description in every locale", () => {
    expect(routes).toHaveLength(38);
    expect(new Set(routes).size).toBe(38);
    expect(Object.keys(pageHeads).sort()).toEqual([...routes].sort());
    for (const route of routes) {
      for (const locale of routing.locales) {
        const head = pageHeads[route][locale];
        expect(head.title.trim(), `${locale}/${route}`).not.toBe("");
        expect(head.description.trim(), `${locale}/${route}`).not.toBe("");
      }
    }
  });

  it("gives a route marked as another route that route's texts", () => {
    expect(pageHeads.support).toBe(pageHeads.contact);
    expect(pageHeads["u/schools/school"]).toBe(pageHeads["u/schools"]);
    expect(pageHeads["u/classes/edit"]).toBe(pageHeads["u/classes"]);
    expect(pageHeads["u/classes/duplicate"]).toBe(pageHeads["u/classes"]);
    expect(pageHeads["u/students/create"]).toBe(pageHeads["u/classes/create"]);
  });

  it("puts the title, the description and the icon links into the route's metadata", () => {
    expect(routeMetadata("ar", "login")).toEqual({
      title: "Kelto - تسجيل الدخول",
      description: "سجل الدخول إلى حسابك في Kelto للوصول إلى المنصة التعليمية.",
      icons: {
        apple: "/apple-touch-icon.png",
        icon: [
          { url: "/apple-touch-icon.png", type: "image/png", sizes: "32x32" },
          { url: "/apple-touch-icon.png", type: "image/png", sizes: "16x16" },
        ],
        shortcut: "/favicon.ico",
      },
    });
    expect(routeMetadata("fr", "u/dashboard").title).toBe("Tableau de bord");
  });
});
