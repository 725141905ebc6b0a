// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { htmlDocument, styleRules } from "@/lib/printing";
import { accessCardsDocument, nameSize, type PrintedCard } from "./cards-document";

const school = {
  name: "École <El Fadjr>",
  email: "contact@elfadjr.dz",
  phone: "0555 00 11 22",
  location: "Bab Ezzouar - Alger",
};

function cards(count: number): PrintedCard[] {
  return Array.from({ length: count }, (_, index) => ({
    user: { name: `Élève${index}`, last: "Haddad", email: `e${index}@kelto.localhost`, profilePicture: "" },
    cardKey: `key-${index}`,
    qrImage: "data:image/png;base64,AAAA",
  }));
}

function parse(count: number, printed = cards(count)): Document {
  const markup = htmlDocument(
    accessCardsDocument({
      cards: printed,
      role: "student",
      school,
      logoUrl: "kelto://localhost/logo.png",
      fontFaces: styleRules(""),
    }),
  );
  return new DOMParser().parseFromString(markup, "text/html");
}

const pagesOf = (document: Document) => Array.from(document.querySelectorAll(".page"));

describe("the access cards document", () => {
  it("puts a single card alone, with no cut marks", () => {
    const document = parse(1);
    expect(document.title).toBe("Student Access Cards");
    expect(pagesOf(document)).toHaveLength(1);
    expect(pagesOf(document)[0]?.classList.contains("single")).toBe(true);
    expect(document.querySelectorAll(".cut-across, .cut-down")).toHaveLength(0);
  });

  it("fits eight cards on one page with cut lines between rows and columns", () => {
    const [page] = pagesOf(parse(8));
    expect(page?.querySelectorAll(".card")).toHaveLength(8);
    // Rows one to three end in a cut line; the left card of every row has one on its right.
    expect(page?.querySelectorAll(".cut-across")).toHaveLength(6);
    expect(page?.querySelectorAll(".cut-down")).toHaveLength(4);
    expect(page?.querySelectorAll(".cut-across .scissors")).toHaveLength(3);
  });

  it("prints nine cards on two pages, the ninth alone with no cut line", () => {
    const pages = pagesOf(parse(9));
    expect(pages.map((page) => page.querySelectorAll(".card").length)).toEqual([8, 1]);
    expect(pages[1]?.classList.contains("single")).toBe(false);
    expect(pages[1]?.querySelectorAll(".cut-across, .cut-down")).toHaveLength(0);
  });

  it("writes names and the school's lines as text, never as markup", () => {
    const hostile = cards(1).map((card) => ({
      ...card,
      user: {
        ...card.user,
        name: `<script>alert("x")</script>`,
        email: `"><img src=x>`,
        profilePicture: `x" onerror="y`,
      },
    }));
    const document = parse(1, hostile);
    expect(document.querySelectorAll("script")).toHaveLength(0);
    expect(document.querySelector(".name")?.textContent).toBe(`<script>alert("x")</script> Haddad`);
    expect(document.querySelector(".contact")?.textContent).toBe(`"><img src=x>`);
    expect(document.querySelector("img[data-photo]")?.getAttribute("onerror")).toBeNull();
    expect(document.querySelector(".school")?.textContent).toContain("École <El Fadjr>");
  });

  it.each([
    ["Amine Ali", 24],
    ["Abdelkader Ali", 20],
    ["Abdelkader Benali", 18],
    ["Abdelkader Ben Mohamed", 14],
  ])("sets %j at %i px", (name, size) => {
    expect(nameSize(name).size).toBe(size);
  });
});
