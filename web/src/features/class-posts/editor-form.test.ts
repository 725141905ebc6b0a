import type { Post } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { canConfirm, emptyForm, formFromPost, postBody } from "./editor-form";

const quiz: Post = {
  _id: "p1",
  type: "quiz",
  content: "Dérivée de x² ?",
  createdAt: 0,
  explanation: "",
  options: [
    { _id: "o1", title: "2x", description: null, isCorrect: true, count: 3 },
    { _id: "o2", title: "x", description: "Non", isCorrect: false, count: 1 },
  ],
};

describe("post editor form", () => {
  it.each([
    ["blank content", { content: "  " }, false],
    ["a simple post", { content: "Bonjour" }, true],
    [
      "a quiz with one titled option and one blank",
      {
        type: "quiz" as const,
        content: "Q",
        options: [
          { title: "A", description: "", isCorrect: true },
          { title: " ", description: "", isCorrect: false },
        ],
      },
      false,
    ],
    [
      "a poll with a single option",
      { type: "poll" as const, content: "Q", options: [{ title: "A", description: "", isCorrect: false }] },
      false,
    ],
  ])("%s", (_case, change, confirmable) => {
    expect(canConfirm({ ...emptyForm(), ...change })).toBe(confirmable);
  });

  it("sends each type with the fields it owns", () => {
    const files = ["f1"];
    const homework = postBody(
      {
        ...emptyForm(),
        type: "homework",
        content: "Ex. 3",
        deadlineDate: "2026-03-14",
        deadlineTime: "17:30",
        mandatory: true,
      },
      "c1",
      files,
    );
    expect(homework.postData).toEqual({
      classrooms: ["c1"],
      type: "homework",
      content: "Ex. 3",
      attachments: ["f1"],
      deadline: new Date(2026, 2, 14, 17, 30).getTime(),
      isObligatory: true,
      explanation: null,
    });
    const undated = postBody({ ...emptyForm(), type: "homework", content: "Lire" }, "c1", []);
    expect(undated.postData).toMatchObject({ deadline: null, isObligatory: null });
    expect("attachments" in undated.postData).toBe(false);
    const simple = postBody({ ...emptyForm(), content: "Info", explanation: "ignored" }, "all", []);
    expect(simple).toEqual({
      postData: {
        classrooms: ["all"],
        type: "simple",
        content: "Info",
        deadline: null,
        isObligatory: null,
        explanation: null,
      },
    });
  });

  it("editing a quiz sends an unchanged option as its id alone, and a changed one in full", () => {
    const form = formFromPost(quiz);
    const stored = form.options;
    const changed = {
      ...form,
      options: [
        stored[0],
        { ...stored[1], isCorrect: true },
        { title: "x²", description: "", isCorrect: false },
      ],
    };
    const body = postBody(changed as typeof form, "c1", [], stored);
    expect(body.options).toEqual([
      { _id: "o1" },
      { _id: "o2", title: "x", description: "Non", isCorrect: true },
      { title: "x²", isCorrect: false },
    ]);
    expect(body.postData.explanation).toBeNull();
  });

  it("fills the form from a post: local deadline, and two blank options for a post without any", () => {
    const deadline = new Date(2026, 4, 2, 8, 5).getTime();
    const form = formFromPost({
      _id: "p2",
      type: "homework",
      content: "Lire",
      createdAt: 0,
      deadline,
      isObligatory: true,
    });
    expect([form.deadlineDate, form.deadlineTime, form.mandatory, form.options.length]).toEqual([
      "2026-05-02",
      "08:05",
      true,
      2,
    ]);
    expect(formFromPost({ ...quiz, deadline: null }).deadlineTime).toBe("09:00");
  });
});
