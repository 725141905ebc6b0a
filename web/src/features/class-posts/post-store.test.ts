import type { Post, PostComment } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { createPostStore, threadKey } from "./post-store";

const post = (id: string, fields: Partial<Post> = {}): Post => ({
  _id: id,
  type: "simple",
  content: `post ${id}`,
  createdAt: 0,
  ...fields,
});
const comment = (id: string, parent?: string): PostComment => ({
  _id: id,
  content: id,
  createdAt: 0,
  ...(parent === undefined ? {} : { parent }),
});

describe("post store", () => {
  it("appends only new ids and replaces the list otherwise", () => {
    const posts = createPostStore();
    posts.putPosts("u1", [post("a"), post("b")], "c1", false, false);
    posts.putPosts("u1", [post("b"), post("c")], null, true, true);
    expect(posts.store.getState().classroomPostIds.u1).toEqual(["a", "b", "c"]);
    expect(posts.store.getState().postsPagination.u1).toEqual({ cursor: null, isDone: true });
    posts.putPosts("u1", [post("c")], "c2", false, false);
    expect(posts.store.getState().classroomPostIds.u1).toEqual(["c"]);
  });

  it("a choice on a poll with no votes yet shows 100 % on it, and returns the post before", () => {
    const posts = createPostStore();
    const options = [
      { _id: "o1", title: "Bardo", count: 0, percentage: 0 },
      { _id: "o2", title: "Tipaza", count: 0, percentage: 0 },
    ];
    posts.putPost(post("p", { type: "poll", options }));
    const before = posts.chooseOption("p", "o2");
    const after = posts.store.getState().posts.p;
    expect(after?.options?.map((option) => option.percentage)).toEqual([0, 100]);
    expect(after?.hasSubmittedChoice).toBe("o2");
    expect(before?.options).toEqual(options);
    expect(before?.hasSubmittedChoice).toBeUndefined();
  });

  it("toggling a like returns the pair it replaced, which undoes it", () => {
    const posts = createPostStore();
    posts.putPost(post("p", { hasInteracted: true, interactionsCount: 3 }));
    const was = posts.toggleLike("p");
    expect(posts.store.getState().posts.p).toMatchObject({ hasInteracted: false, interactionsCount: 2 });
    if (was) posts.setLike("p", was);
    expect(posts.store.getState().posts.p).toMatchObject({ hasInteracted: true, interactionsCount: 3 });
  });

  it("a removed post or comment comes back from the copy its removal returned", () => {
    const posts = createPostStore();
    posts.putPosts("u1", [post("a"), post("b")], null, true, false);
    const removed = posts.removePost("u1", "a");
    expect(posts.store.getState().posts.a).toBeUndefined();
    if (removed) posts.restorePost("u1", "a", removed);
    expect(posts.store.getState().classroomPostIds.u1).toEqual(["b", "a"]);

    posts.putComments("a", [comment("c1")], null, true, false);
    posts.putReplies("c1", [comment("r1", "c1"), comment("r2", "c1")], null, true, false);
    const reply = posts.removeComment("r1");
    expect(posts.store.getState().commentChildIds.c1).toEqual(["r2"]);
    if (reply) posts.restoreComment("r1", reply, "a", "c1");
    expect(posts.store.getState().commentChildIds.c1).toEqual(["r2", "r1"]);
  });

  it("clearing a post's comments drops their replies and paging, and counts never go below 0", () => {
    const posts = createPostStore();
    posts.putPost(post("a", { commentsCount: 0 }));
    posts.putComments("a", [comment("c1")], "next", false, false);
    posts.putReplies("c1", [comment("r1", "c1")], null, true, false);
    posts.clearComments("a");
    const state = posts.store.getState();
    expect([state.comments, state.postCommentIds, state.commentChildIds]).toEqual([{}, {}, {}]);
    expect(state.commentsPagination[threadKey("c1")]).toBeUndefined();
    posts.countComment("a", -1);
    expect(posts.store.getState().posts.a?.commentsCount).toBe(0);
  });
});
