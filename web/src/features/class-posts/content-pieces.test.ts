import { describe, expect, it } from "vitest";
import { contentPieces, shownAddress } from "./content-pieces";

describe("post text", () => {
  it.each([
    [
      "Voir https://example.dz/cours/maths. Merci",
      [
        { kind: "text", text: "Voir " },
        { kind: "link", text: "example.dz/cours/maths", href: "https://example.dz/cours/maths" },
        { kind: "text", text: ". Merci" },
      ],
    ],
    [
      "Écrire à prof@ecole.dz #devoir",
      [
        { kind: "text", text: "Écrire à " },
        { kind: "mail", text: "prof@ecole.dz", href: "mailto:prof@ecole.dz" },
        { kind: "text", text: " " },
        { kind: "tag", text: "#devoir" },
      ],
    ],
    [
      '<img src=x onerror="alert(1)">http://a.dz<b>',
      [
        { kind: "text", text: '<img src=x onerror="alert(1)">' },
        { kind: "link", text: "a.dz", href: "http://a.dz" },
        { kind: "text", text: "<b>" },
      ],
    ],
  ])("%s", (content, pieces) => {
    expect(contentPieces(content)).toEqual(pieces);
  });

  it("shows a long address as host and path cut to 40 characters", () => {
    expect(shownAddress("https://example.dz/")).toBe("example.dz");
    expect(shownAddress("https://example.dz/a/very/long/path/to/some/lesson/page")).toBe(
      "example.dz/a/very/long/path/to/some/less…",
    );
  });
});
