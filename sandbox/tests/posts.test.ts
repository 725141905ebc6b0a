import type { HomeworkSubmission, Post, ReplyOf } from "@kelto/contract";
import { and, eq, isNotNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { classrooms, homeworkSubmissions, posts } from "../src/database/schema";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let otherToken: string;
let classroomId: string;

beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  const schoolId = test.schoolId(0);
  const classroom = test.sandbox.db.select().from(classrooms).where(eq(classrooms.schoolId, schoolId)).get();
  if (classroom === undefined) throw new Error("the first demo school has no classroom");
  classroomId = classroom.id;
});
afterAll(() => test.close());

const firstPage = { numItems: 20, cursor: null };

async function feed(unitId = classroomId, asToken = token): Promise<Post[]> {
  const { reply } = await test.call(
    "/post/get-posts",
    { classroomId: unitId, pagination: firstPage },
    { token: asToken },
  );
  expect(reply.status).toBe("success");
  return reply.payload?.posts ?? [];
}

async function createQuiz(content: string): Promise<Post> {
  const { reply } = await test.call(
    "/post/create-post",
    {
      postData: {
        classrooms: [classroomId],
        type: "quiz",
        content,
        deadline: null,
        isObligatory: null,
        explanation: "Ouargla est la plus grande.",
      },
      options: [
        { title: "Tamanrasset", isCorrect: false },
        { title: "Adrar", description: "Au sud-ouest", isCorrect: true },
      ],
    },
    { token },
  );
  expect(reply.status).toBe("success");
  const created = reply.payload?.post;
  if (created === undefined) throw new Error("no post came back");
  return created;
}

async function remove(path: "/post/delete-post" | "/post/delete-comment", body: object) {
  const text = JSON.stringify(body);
  const answer = await send(`${test.sandbox.origins.api}${path}`, {
    method: "DELETE",
    headers: {
      "Content-Type": "application/json",
      "Content-Length": String(Buffer.byteLength(text)),
      Authorization: `Bearer ${token}`,
      locale: "en",
    },
    body: text,
  });
  if (answer.status !== 200) throw new Error(`${answer.status} ${answer.text()}`);
  return answer.json() as { status: string };
}

describe("posts", () => {
  it("a quiz is published to the class, counts one choice per voter and keeps votes on an unchanged option", async () => {
    const quiz = await createQuiz("Quelle est la plus grande wilaya ?");
    expect((await feed()).map((each) => each._id)).toContain(quiz._id);
    const [first, second] = quiz.options ?? [];
    if (first === undefined || second === undefined) throw new Error("the quiz lost its options");

    const chose = await test.call("/post/submit-quiz", { postId: quiz._id, optionId: second._id }, { token });
    expect(chose.reply.status).toBe("success");
    const again = await test.call("/post/submit-quiz", { postId: quiz._id, optionId: first._id }, { token });
    expect(again.reply.status).toBe("error");
    const asPoll = await test.call("/post/submit-poll", { postId: quiz._id, optionId: first._id }, { token });
    expect(asPoll.reply.status).toBe("error");

    const { reply } = await test.call("/post/get-post", { postId: quiz._id }, { token });
    expect(reply.payload?.post.hasSubmittedChoice).toBe(second._id);
    expect(reply.payload?.post.options?.map((option) => [option.count, option.percentage])).toEqual([
      [0, 0],
      [1, 100],
    ]);

    // The chosen option travels as its id alone; the other is renamed and a third is added.
    const updated = await test.call(
      "/post/update-post",
      {
        postId: quiz._id,
        classroom: classroomId,
        postData: {
          classrooms: [classroomId],
          type: "quiz",
          content: "Quelle est la plus grande wilaya d'Algérie ?",
          deadline: null,
          isObligatory: null,
          explanation: null,
        },
        options: [
          { _id: second._id },
          { _id: first._id, title: "Illizi", isCorrect: false },
          { title: "Béchar" },
        ],
      },
      { token },
    );
    expect(updated.reply.status).toBe("success");
    const options = updated.reply.payload?.post?.options ?? [];
    expect(options.map((option) => [option.title, option.count])).toEqual([
      ["Adrar", 1],
      ["Illizi", 0],
      ["Béchar", 0],
    ]);
    const retyped = await test.call(
      "/post/update-post",
      {
        postId: quiz._id,
        classroom: classroomId,
        postData: {
          classrooms: [classroomId],
          type: "poll",
          content: "x",
          deadline: null,
          isObligatory: null,
          explanation: null,
        },
        options: [{ title: "a" }, { title: "b" }],
      },
      { token },
    );
    expect(retyped.reply.status).toBe("error");
  });

  it("a post to all of the school's classrooms is stored and shows in a classroom's feed", async () => {
    const { reply } = await test.call(
      "/post/create-post",
      {
        postData: {
          classrooms: ["all"],
          type: "simple",
          content: "Portes ouvertes samedi",
          deadline: null,
          isObligatory: null,
          explanation: null,
        },
      },
      { token },
    );
    expect(reply.status).toBe("success");
    const created = reply.payload?.post;
    expect((await feed()).map((post) => post._id)).toContain(created?._id);
  });

  it("pages a quiz's results by option and by student, and refuses a cursor it never gave", async () => {
    const quiz = await createQuiz("Plus grande wilaya ?");
    const [, adrar] = quiz.options ?? [];
    await test.call("/post/submit-quiz", { postId: quiz._id, optionId: adrar?._id ?? "" }, { token });
    const results = async (pov: "student" | "option", cursor: string | null) =>
      (
        await test.call(
          "/post/get-homeworks-student-options",
          { classroomId, postId: quiz._id, pov, pagination: { numItems: 1, cursor } },
          { token },
        )
      ).reply;
    const first = await results("option", null);
    expect([first.payload?.options?.map((option) => option.title), first.payload?.cursor]).toEqual([
      ["Tamanrasset"],
      "1",
    ]);
    const last = await results("option", "1");
    expect(last.payload?.options?.map((option) => [option.title, option.count])).toEqual([["Adrar", 1]]);
    expect([last.payload?.cursor, last.payload?.isDone]).toEqual([null, true]);
    const students = await results("student", null);
    expect(students.payload?.students?.[0]?.options?.map((option) => option.title)).toEqual(["Adrar"]);
    expect(students.payload?.isDone).toBe(true);
    expect((await results("student", "-1")).status).toBe("error");
  });

  it("refuses a quiz without two options and keeps each school's posts to itself", async () => {
    const lone = await test.call(
      "/post/create-post",
      {
        postData: {
          classrooms: [classroomId],
          type: "poll",
          content: "Une seule réponse ?",
          deadline: null,
          isObligatory: null,
          explanation: null,
        },
        options: [{ title: "Oui" }],
      },
      { token },
    );
    expect(lone.reply.status).toBe("error");
    const quiz = await createQuiz("Question privée");
    const { reply } = await test.call("/post/get-post", { postId: quiz._id }, { token: otherToken });
    expect(reply.status).toBe("error");
    const foreign = await test.call(
      "/post/get-posts",
      { classroomId, pagination: firstPage },
      { token: otherToken },
    );
    expect(foreign.reply.status).toBe("error");
  });

  it("likes and bookmarks flip, and a deleted post leaves the feed", async () => {
    const quiz = await createQuiz("À supprimer");
    await test.call(
      "/post/interact-post",
      { postId: quiz._id, interactionData: { type: "star" } },
      { token },
    );
    await test.call("/post/bookmark-post", { postId: quiz._id }, { token });
    let shown = (await feed()).find((each) => each._id === quiz._id);
    expect([shown?.hasInteracted, shown?.interactionsCount, shown?.hasBookmarked]).toEqual([true, 1, true]);
    const likers = await test.call(
      "/post/get-interactions",
      { id: quiz._id, type: "post", pagination: firstPage },
      { token },
    );
    expect(likers.reply.payload?.interactions).toHaveLength(1);
    await test.call(
      "/post/interact-post",
      { postId: quiz._id, interactionData: { type: "star" } },
      { token },
    );
    shown = (await feed()).find((each) => each._id === quiz._id);
    expect([shown?.hasInteracted, shown?.interactionsCount]).toEqual([false, 0]);

    expect((await remove("/post/delete-post", { postId: quiz._id })).status).toBe("success");
    expect((await feed()).some((each) => each._id === quiz._id)).toBe(false);
  });

  it("pages the feed by cursor to its end without repeating a post", async () => {
    const seen: string[] = [];
    let cursor: string | null = null;
    for (let turn = 0; turn < 20; turn++) {
      const { reply }: { reply: ReplyOf<"/post/get-posts"> } = await test.call(
        "/post/get-posts",
        { classroomId, pagination: { numItems: 2, cursor } },
        { token },
      );
      seen.push(...(reply.payload?.posts ?? []).map((each) => each._id));
      cursor = reply.payload?.cursor ?? null;
      if (reply.payload?.isDone) break;
    }
    expect(cursor).toBeNull();
    expect(new Set(seen).size).toBe(seen.length);
    expect(seen.length).toBe((await feed()).length);
  });
});

describe("comments", () => {
  it("a reply to a reply hangs under the top-level comment, and deleting a comment takes it away", async () => {
    const quiz = await createQuiz("Des questions ?");
    const top = await test.call(
      "/post/create-comment",
      { postId: quiz._id, commentData: { content: "Première question" } },
      { token },
    );
    const topId = top.reply.payload?.comment?._id as string;
    const reply = await test.call(
      "/post/create-comment",
      { postId: quiz._id, commentData: { content: "Réponse", parent: topId } },
      { token },
    );
    const replyId = reply.reply.payload?.comment?._id as string;
    const deeper = await test.call(
      "/post/create-comment",
      { postId: quiz._id, commentData: { content: "Réponse à la réponse", parent: replyId } },
      { token },
    );
    expect(deeper.reply.payload?.comment?.parent).toBe(topId);
    const empty = await test.call(
      "/post/create-comment",
      { postId: quiz._id, commentData: { content: "   " } },
      { token },
    );
    expect(empty.status).toBe(400);

    const tops = await test.call(
      "/post/get-comments",
      { postId: quiz._id, pagination: firstPage },
      { token },
    );
    expect(tops.reply.payload?.comments.map((each) => each._id)).toEqual([topId]);
    expect(tops.reply.payload?.comments[0]?.lastComment?._id).toBe(deeper.reply.payload?.comment?._id);
    const thread = await test.call(
      "/post/get-comments",
      { postId: quiz._id, parentId: topId, pagination: firstPage },
      { token },
    );
    expect(thread.reply.payload?.comments).toHaveLength(2);

    await test.call(
      "/post/interact-comment",
      { commentId: topId, interactionData: { type: "star" } },
      { token },
    );
    const liked = await test.call(
      "/post/get-comments",
      { postId: quiz._id, pagination: firstPage },
      { token },
    );
    expect(liked.reply.payload?.comments[0]?.interactionsCount).toBe(1);

    expect((await remove("/post/delete-comment", { commentId: replyId })).status).toBe("success");
    const { reply: after } = await test.call("/post/get-post", { postId: quiz._id }, { token });
    expect(after.payload?.post.commentsCount).toBe(2);
  });
});

describe("homework", () => {
  it("lists the seeded submissions and stores the school's response", async () => {
    const { db } = test.sandbox;
    const submitted = db
      .select({ postId: homeworkSubmissions.postId, id: homeworkSubmissions.id })
      .from(homeworkSubmissions)
      .innerJoin(posts, eq(posts.id, homeworkSubmissions.postId))
      .where(and(eq(posts.schoolId, test.schoolId(0)), isNotNull(homeworkSubmissions.id)))
      .get();
    if (submitted === undefined) throw new Error("the demo school has no homework submission");
    const list = await test.call(
      "/post/get-homeworks-students",
      { classroomId, homeworkId: submitted.postId, pagination: firstPage },
      { token },
    );
    expect(list.reply.payload?.homeworks.length).toBeGreaterThan(0);
    const { reply } = await test.call(
      "/post/respond-homework",
      { submissionId: submitted.id, note: "Très bien, mais revois l'exercice 7." },
      { token },
    );
    const submission = (reply.payload as { submission?: HomeworkSubmission } | undefined)?.submission;
    expect(submission?.response).toBe("Très bien, mais revois l'exercice 7.");
    const stored = db
      .select()
      .from(homeworkSubmissions)
      .where(eq(homeworkSubmissions.id, submitted.id))
      .get();
    expect(stored?.response).toBe("Très bien, mais revois l'exercice 7.");
  });
});
