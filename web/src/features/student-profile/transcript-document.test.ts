import type { StudentMarks } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { classReport, semesterReport } from "./transcript-document";

const today = new Date(2026, 0, 15);

const grouped: StudentMarks = {
  type: "private",
  student: { name: "Amina", last: "<Benali>" },
  group: { title: "3AS Sciences" },
  semesters: [
    {
      semester: 1,
      classrooms: [
        { classroom: { title: "Maths" }, coefficient: 4, grades: { exam: { value: 14.5 } }, total: 14.5 },
        { classroom: { title: "Sport" }, coefficient: null, grades: {}, total: 12, exempted: true },
      ],
      totalCoefficient: 4,
      totalPoints: 58,
      gpa: 14.5,
    },
    {
      semester: 2,
      classrooms: [
        {
          classroom: { title: "Maths" },
          coefficient: 4,
          grades: { exam: { value: "N/A" }, quiz: { value: 8 } },
          total: 8,
        },
      ],
      totalCoefficient: 4,
      totalPoints: 32,
      gpa: 8,
    },
  ],
};

describe("grade reports", () => {
  it("prints one semester with its own columns and coloured results", () => {
    const { title, document } = semesterReport(grouped, 1, today);
    expect(title).toBe("Amina <Benali> - Semestre 1");
    // Names go in escaped; the exempted class shows N/A, not its total.
    expect(document.text).toContain("Amina &lt;Benali&gt;");
    expect(document.text).not.toContain("<Benali>");
    expect(document.text).toContain("<th>Exam</th>");
    expect(document.text).not.toContain("<th>Quiz</th>");
    expect(document.text).toContain('<span class="pass">14.50 / 20</span>');
    expect(document.text).not.toContain("12.00");
    expect(document.text).not.toContain("<h2>Semestre 1</h2>");
  });

  it("prints the full transcript with every semester headed and every grade type", () => {
    const { title, document } = semesterReport(grouped, undefined, today);
    expect(title).toBe("Amina <Benali> - Relevé Complet");
    expect(document.text).toContain("<h2>Semestre 2</h2>");
    expect(document.text).toContain("<th>Quiz</th>");
    expect(document.text).toContain('<span class="fail">8.00 / 20</span>');
    expect(document.text).toContain('<span class="na">N/A</span>');
  });

  it("prints only the pressed class of a flat school", () => {
    const flat: StudentMarks = {
      type: "non-private",
      student: { name: "Yacine", last: "Haddad" },
      classrooms: [
        {
          classroom: { _id: "c1", title: "Anglais B1", level: "B1", field: "Langues" },
          grades: { test: { value: 9.5, coefficient: 2 }, oral: { value: null, coefficient: 1 } },
          total: 9.5,
        },
        { classroom: { _id: "c2", title: "Français" }, grades: {}, total: "N/A" },
      ],
    };
    const { title, document } = classReport(flat, "c1", today);
    expect(title).toBe("Yacine Haddad - Relevé");
    expect(document.text).toContain("Niveau B1 · Langues");
    expect(document.text).not.toContain("Français");
    expect(document.text).toContain('<span class="fail">9.50</span>');
  });
});
