import { describe, expect, it } from "vitest";
import { inLocale, readSiteContent } from "./site-content";

describe("the public site's content", () => {
  it("keeps whole entries and web addresses only", () => {
    const content = readSiteContent(
      JSON.stringify({
        sample: true,
        links: {
          terms: "https://legal.example",
          demoVideo: "javascript:alert(1)",
          joinTeam: "mailto:jobs@example",
        },
        partners: [{ name: "École A", logo: "file:///etc/passwd" }, { logo: "https://x.example/a.png" }, "B"],
        founders: [{ name: "Without a quote" }, { name: "N. S.", quote: { fr: "Bonjour" } }],
        figures: [{ value: "12", label: { en: "Schools" } }, { label: { en: "No value" } }],
        team: [{ name: "M. B.", role: { en: "Design" }, profileUrl: "ftp://x" }],
      }),
    );
    expect(content).toEqual({
      sample: true,
      links: { terms: "https://legal.example", joinTeam: "mailto:jobs@example" },
      partners: [{ name: "École A" }],
      founders: [{ name: "N. S.", role: {}, quote: { fr: "Bonjour" } }],
      figures: [{ value: "12", label: { en: "Schools" } }],
      team: [{ name: "M. B.", role: { en: "Design" } }],
    });
  });

  it.each([undefined, "", "not json", "[]"])("shows nothing for %j", (raw) => {
    expect(readSiteContent(raw)).toMatchObject({ sample: false, partners: [], team: [] });
  });

  it("falls back to English, then to nothing", () => {
    expect(inLocale({ en: "Schools", ar: "مدارس" }, "fr")).toBe("Schools");
    expect(inLocale({ ar: "مدارس" }, "fr")).toBe("");
  });
});
