// @vitest-environment happy-dom
import type { Post } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request/request";
import { uploadAttachment } from "@/lib/uploads";
import calendar from "../../../messages/en/calendar.json";
import classPosts from "../../../messages/en/classPosts.json";
import general from "../../../messages/en/general.json";
import { ClassHomeworksTab, ClassPostsTab } from "./class-posts-tab";
import { PostCommentsDrawer } from "./post-comments-drawer";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/uploads", async (original) => ({
  ...(await original<typeof import("@/lib/uploads")>()),
  uploadAttachment: vi.fn(),
}));

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[];
let answers: Record<string, (body: Record<string, unknown>) => unknown>;
let alerts: Alert[];
let stopAlerts: () => void;

const school = { _id: "acc-school", name: "École El Amel" };
const teacher = { _id: "t1", name: "Karim", last: "Saidi" };

const quiz: Post = {
  _id: "p-quiz",
  type: "quiz",
  content: "Dérivée de x² ? <b>gras</b>",
  owner: school,
  createdAt: new Date(2026, 11, 20, 9, 5).getTime(),
  options: [
    { _id: "o1", title: "2x", count: 0, percentage: 0, isCorrect: true },
    { _id: "o2", title: "x", count: 0, percentage: 0, isCorrect: false },
  ],
  hasInteracted: false,
  interactionsCount: 0,
  commentsCount: 1,
};
const waitingOwn: Post = {
  _id: "p-own",
  type: "simple",
  content: "Own post",
  owner: school,
  createdAt: 1,
  isApproved: false,
};
const waitingTeacher: Post = {
  _id: "p-teacher",
  type: "homework",
  content: "Exercices 3 et 4",
  owner: teacher,
  createdAt: 2,
  isApproved: false,
  deadline: new Date(2026, 11, 24, 9, 0).getTime(),
};

function serve(path: string, body: Record<string, unknown>) {
  sent.push({ path, body });
  const answer = answers[path];
  if (answer === undefined) throw new Error(`unexpected ${path}`);
  return answer(body);
}

beforeEach(() => {
  sent = [];
  alerts = [];
  stopAlerts = onAlert((alert) => alerts.push(alert));
  localStorage.setItem(
    "currentAccount",
    JSON.stringify({ _id: "acc-school", user: { _id: "someone-else" } }),
  );
  answers = {
    "/post/get-posts": () => ({
      status: "success",
      payload: { posts: [quiz, waitingOwn, waitingTeacher], isDone: true },
    }),
    "/post/get-homeworks-quizs": () => ({
      status: "success",
      payload: { homeworks: [waitingTeacher], cursor: null },
    }),
  };
  vi.mocked(request).mockImplementation(async (path, body) => {
    const response = await serve(path, body as Record<string, unknown>);
    return { response, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  stopAlerts();
  localStorage.clear();
  vi.mocked(uploadAttachment).mockReset();
});

function show(children: React.ReactNode) {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider
        locale="en"
        messages={{ classPosts, calendar, general }}
        timeZone="Africa/Algiers"
      >
        {children}
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const unit = (unitId: string) => ({ unitId, kind: "classroom" as const, unit: { _id: unitId } });
const card = (name: string | RegExp) => screen.findAllByRole("article", { name }).then((cards) => cards);

describe("the posts tab", () => {
  it("reads the unit's posts and asks for approval only of posts by others", async () => {
    show(<ClassPostsTab {...unit("c-feed")} />);
    const [own, teacherCard] = [
      (await card("École El Amel")).find((each) => within(each).queryByText("Own post")),
      (await card("Karim Saidi"))[0],
    ];
    expect(sent[0]).toEqual({
      path: "/post/get-posts",
      body: { classroomId: "c-feed", pagination: { numItems: 20, cursor: null } },
    });
    if (!own || !teacherCard) throw new Error("cards missing");
    expect(within(own).queryByRole("button", { name: "Approve" })).toBeNull();
    expect(within(teacherCard).getByRole("button", { name: "Approve" })).toBeTruthy();
    // Markup in a post is text.
    expect(screen.getByText(/<b>gras<\/b>/)).toBeTruthy();
    expect(document.querySelector("article b")).toBeNull();
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();
  });

  it("a like shows at once and is undone, with a word, when the request fails", async () => {
    answers["/post/interact-post"] = () => {
      throw new Error("Network or authentication error");
    };
    show(<ClassPostsTab {...unit("c-like")} />);
    const [quizCard] = (await card("École El Amel")).filter((each) => within(each).queryByText(/Dérivée/));
    if (!quizCard) throw new Error("no quiz card");
    const user = userEvent.setup();
    await user.click(within(quizCard).getByRole("button", { name: "Like" }));
    await waitFor(() =>
      expect(within(quizCard).getByRole("button", { name: "Like" }).getAttribute("aria-pressed")).toBe(
        "false",
      ),
    );
    expect(sent.some((each) => each.path === "/post/interact-post")).toBe(true);
    expect(alerts.map((alert) => alert.message)).toContain(classPosts.changeUndone);
  });

  it("a vote counts at once, is sent once, and the feed is read again", async () => {
    answers["/post/submit-quiz"] = () => ({ status: "success" });
    show(<ClassPostsTab {...unit("c-vote")} />);
    const [quizCard] = (await card("École El Amel")).filter((each) => within(each).queryByText(/Dérivée/));
    if (!quizCard) throw new Error("no quiz card");
    await userEvent.setup().click(within(quizCard).getByRole("button", { name: "Choose 2x" }));
    await waitFor(() => expect(sent.filter((each) => each.path === "/post/get-posts")).toHaveLength(2));
    expect(sent.find((each) => each.path === "/post/submit-quiz")?.body).toEqual({
      postId: "p-quiz",
      optionId: "o1",
    });
  });
});

describe("the homework tab", () => {
  it("reads homework and quizzes, takes `homeworks` from the reply and ends without a cursor", async () => {
    show(<ClassHomeworksTab {...unit("c-hw")} />);
    const [homework] = await card("Karim Saidi");
    expect(sent[0]?.path).toBe("/post/get-homeworks-quizs");
    expect(within(homework as HTMLElement).getByRole("button", { name: "Submissions" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Load More" })).toBeNull();
  });
});

describe("the editor", () => {
  it("a file that fails to upload stops the post, keeps the form and names the file", async () => {
    vi.mocked(uploadAttachment).mockRejectedValue(new Error("storage refused"));
    show(<ClassPostsTab {...unit("c-edit")} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Add Post" }));
    const dialog = await screen.findByRole("dialog", { name: "Create New Post" });
    await user.type(within(dialog).getByLabelText(/Content/), "Cours de soutien samedi");
    const chooser = within(dialog).getByLabelText("Attachment") as HTMLInputElement;
    await user.upload(chooser, new File(["%PDF"], "emploi.pdf", { type: "application/pdf" }));
    await user.click(within(dialog).getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(alerts.some((alert) => alert.message.includes("emploi.pdf"))).toBe(true));
    expect(sent.some((each) => each.path === "/post/create-post")).toBe(false);
    expect(screen.getByRole("dialog", { name: "Create New Post" })).toBeTruthy();
    expect((within(dialog).getByLabelText(/Content/) as HTMLTextAreaElement).value).toBe(
      "Cours de soutien samedi",
    );
    expect(within(dialog).getByText("emploi.pdf")).toBeTruthy();
  });

  it("keeps a quiz with one titled option and one blank from being confirmed", async () => {
    show(<ClassPostsTab {...unit("c-quiz")} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Add Post" }));
    const dialog = await screen.findByRole("dialog", { name: "Create New Post" });
    await user.click(within(dialog).getByRole("radio", { name: /Quiz/ }));
    await user.type(within(dialog).getByLabelText(/Content/), "Capitale ?");
    const [first] = within(dialog).getAllByLabelText("Option Title");
    await user.type(first as HTMLElement, "Alger");
    expect((within(dialog).getByRole("button", { name: "Confirm" }) as HTMLButtonElement).disabled).toBe(
      true,
    );
  });
});

describe("the comments drawer", () => {
  it("a reply to a reply answers the top-level comment, then its thread is read again", async () => {
    const top = {
      _id: "c1",
      content: "Question",
      owner: { name: "Amina", last: "Benali" },
      createdAt: Date.now(),
      lastComment: { _id: "r1" },
    };
    const reply = {
      _id: "r1",
      content: "Réponse",
      parent: "c1",
      owner: { name: "Yacine", last: "Haddad" },
      createdAt: Date.now(),
    };
    answers["/post/get-post"] = () => ({ status: "success", payload: { post: quiz } });
    answers["/post/get-comments"] = (body) => ({
      status: "success",
      payload: { comments: body.parentId === "c1" ? [reply] : [top] },
    });
    answers["/post/create-comment"] = () => ({ status: "success" });
    show(<PostCommentsDrawer open postId="p-quiz" onOpenChange={() => {}} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "View replies" }));
    const replyText = await screen.findByText("Réponse");
    const replyItem = replyText.closest("li") as HTMLElement;
    await user.click(within(replyItem).getByRole("button", { name: "Reply" }));
    expect(screen.getByText("Yacine")).toBeTruthy();
    await user.type(screen.getByRole("textbox", { name: "Write a comment..." }), "Merci{Enter}");
    await waitFor(() => expect(sent.some((each) => each.path === "/post/create-comment")).toBe(true));
    expect(sent.find((each) => each.path === "/post/create-comment")?.body).toEqual({
      postId: "p-quiz",
      commentData: { content: "Merci", parent: "c1" },
    });
    await waitFor(() =>
      expect(
        sent.filter((each) => each.path === "/post/get-comments" && each.body.parentId === "c1"),
      ).toHaveLength(2),
    );
  });

  it("a deleted comment goes at once and comes back, counted again, when the request fails", async () => {
    const top = {
      _id: "c9",
      content: "Question",
      owner: { name: "Amina", last: "Benali" },
      createdAt: Date.now(),
    };
    answers["/post/get-post"] = () => ({
      status: "success",
      payload: { post: { ...quiz, _id: "p-del", commentsCount: 1 } },
    });
    answers["/post/get-comments"] = () => ({ status: "success", payload: { comments: [top] } });
    answers["/post/delete-comment"] = () => ({ status: "error", message: "Refused" });
    show(<PostCommentsDrawer open postId="p-del" onOpenChange={() => {}} />);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Delete comment" }));
    await waitFor(() => expect(alerts.map((alert) => alert.message)).toContain(classPosts.changeUndone));
    expect(screen.getByText("Question")).toBeTruthy();
    const card = screen.getByRole("article");
    expect(within(card).getByLabelText("Comments").parentElement?.textContent).toBe("1");
  });
});
