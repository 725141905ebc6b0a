// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { htmlDocument } from "@/lib/printing";
import { sheetDocument } from "./sheet-document";

const texts = {
  semester: "Semester",
  students: " students",
  number: "#",
  student: "Student",
  total: "Total",
};

describe("the printed sheet", () => {
  it("heads, counts and colours the loaded rows, with names as text", () => {
    const { title, document } = sheetDocument({
      title: "3AS <b>Sciences</b>",
      semester: 2,
      rows: [
        {
          key: "s1",
          name: "<img src=x onerror=alert(1)>",
          cells: { maths: 10, physics: "N/A" },
          total: 9.99,
        },
        { key: "s2", name: "Karim Benali", cells: {}, total: undefined },
      ],
      columns: [
        { id: "maths", title: "Maths" },
        { id: "physics", title: "Physique" },
      ],
      texts,
      locale: "en",
      today: new Date(2026, 11, 14),
    });
    expect(title).toBe("3AS <b>Sciences</b> - Semester 2");
    const page = new DOMParser().parseFromString(htmlDocument(document), "text/html");
    expect(page.title).toBe("3AS <b>Sciences</b> - Semester 2");
    expect(page.querySelector("h1")?.textContent).toBe("3AS <b>Sciences</b>");
    expect(page.querySelector(".meta")?.textContent).toBe("Semester 2 · 2 students · December 14, 2026");
    expect(page.querySelector("img")).toBeNull();
    const cells = [...page.querySelectorAll("tbody tr")].map((row) =>
      [...row.querySelectorAll("td")].map((cell) => [
        cell.textContent,
        cell.querySelector("span")?.className ?? "",
      ]),
    );
    expect(cells).toEqual([
      [
        ["1", ""],
        ["<img src=x onerror=alert(1)>", ""],
        ["10.00", "pass"],
        ["N/A", "na"],
        ["9.99", "fail"],
      ],
      [
        ["2", ""],
        ["Karim Benali", ""],
        ["—", ""],
        ["—", ""],
        ["—", ""],
      ],
    ]);
    expect(page.querySelectorAll("td.total")).toHaveLength(2);
  });
});
