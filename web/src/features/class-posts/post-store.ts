import type { Post, PostComment } from "@kelto/contract";
import { useStore } from "zustand";
import { createStore } from "zustand/vanilla";

export type Paging = { cursor: string | null; isDone: boolean };

export const noPaging: Paging = { cursor: null, isDone: false };

export type PostState = {
  posts: Record<string, Post>;
  comments: Record<string, PostComment>;
  /** Ordered post ids per list: a feed's key is the unit id, the homework tab's "hw_" and the unit id. */
  classroomPostIds: Record<string, string[]>;
  postCommentIds: Record<string, string[]>;
  commentChildIds: Record<string, string[]>;
  postsPagination: Record<string, Paging>;
  /** Per post id for its top-level comments, and per "thread:" + comment id for replies. */
  commentsPagination: Record<string, Paging>;
};

export const threadKey = (commentId: string) => `thread:${commentId}`;
export const homeworkKey = (unitId: string) => `hw_${unitId}`;

const empty = (): PostState => ({
  posts: {},
  comments: {},
  classroomPostIds: {},
  postCommentIds: {},
  commentChildIds: {},
  postsPagination: {},
  commentsPagination: {},
});

/** Appending adds only ids not listed yet, at the end; otherwise the given ids become the list. */
function merged(list: readonly string[] | undefined, ids: readonly string[], append: boolean): string[] {
  if (!append) return [...new Set(ids)];
  const known = new Set(list ?? []);
  return [...(list ?? []), ...ids.filter((id) => !known.has(id) && known.add(id))];
}

const without = (list: readonly string[] | undefined, id: string) =>
  (list ?? []).filter((each) => each !== id);

const byId = <Item extends { _id: string }>(items: readonly Item[]) =>
  Object.fromEntries(items.map((item) => [item._id, item]));

/** Flips a like and moves its count by one; returns the pair as it was. */
function flipped<Item extends { hasInteracted?: boolean | null; interactionsCount?: number | null }>(
  item: Item,
) {
  const was = { hasInteracted: item.hasInteracted === true, interactionsCount: item.interactionsCount ?? 0 };
  const next = {
    ...item,
    hasInteracted: !was.hasInteracted,
    interactionsCount: Math.max(0, was.interactionsCount + (was.hasInteracted ? -1 : 1)),
  };
  return { was, next };
}

export type LikeState = { hasInteracted: boolean; interactionsCount: number };

/** Counts one more vote for `optionId`; percentages are over the sum of counts (1 when it is 0). */
export function withChoice(post: Post, optionId: string): Post {
  const options = (post.options ?? []).map((option) =>
    option._id === optionId ? { ...option, count: (option.count ?? 0) + 1 } : option,
  );
  const total = options.reduce((sum, option) => sum + (option.count ?? 0), 0) || 1;
  return {
    ...post,
    options: options.map((option) => ({
      ...option,
      percentage: Math.round(((option.count ?? 0) / total) * 100),
    })),
    hasSubmittedChoice: optionId,
  };
}

/**
 * The posts and comments every post view shares while the application runs, so a change made in
 * one view shows in the others. Changes that the server may refuse return what they replaced.
 */
export function createPostStore() {
  const store = createStore<PostState>(empty);
  const { getState, setState } = store;
  const update = (change: (state: PostState) => Partial<PostState>) => setState((state) => change(state));

  return {
    store,
    putPosts(key: string, posts: readonly Post[], cursor: string | null, isDone: boolean, append: boolean) {
      update((state) => ({
        posts: { ...state.posts, ...byId(posts) },
        classroomPostIds: {
          ...state.classroomPostIds,
          [key]: merged(
            state.classroomPostIds[key],
            posts.map((post) => post._id),
            append,
          ),
        },
        postsPagination: { ...state.postsPagination, [key]: { cursor, isDone } },
      }));
    },
    putPost(post: Post) {
      update((state) => ({ posts: { ...state.posts, [post._id]: post } }));
    },
    removePost(key: string, id: string): Post | undefined {
      const post = getState().posts[id];
      update((state) => {
        const { [id]: _, ...posts } = state.posts;
        return {
          posts,
          classroomPostIds: { ...state.classroomPostIds, [key]: without(state.classroomPostIds[key], id) },
        };
      });
      return post === undefined ? undefined : { ...post };
    },
    restorePost(key: string, id: string, post: Post) {
      update((state) => {
        const list = state.classroomPostIds[key] ?? [];
        return {
          posts: { ...state.posts, [id]: post },
          classroomPostIds: { ...state.classroomPostIds, [key]: list.includes(id) ? list : [...list, id] },
        };
      });
    },
    toggleLike(postId: string): LikeState | undefined {
      const post = getState().posts[postId];
      if (post === undefined) return undefined;
      const { was, next } = flipped(post);
      update((state) => ({ posts: { ...state.posts, [postId]: next } }));
      return was;
    },
    setLike(postId: string, like: LikeState) {
      update((state) => {
        const post = state.posts[postId];
        return post === undefined ? {} : { posts: { ...state.posts, [postId]: { ...post, ...like } } };
      });
    },
    toggleBookmark(postId: string): boolean | undefined {
      const post = getState().posts[postId];
      if (post === undefined) return undefined;
      const was = post.hasBookmarked === true;
      update((state) => ({ posts: { ...state.posts, [postId]: { ...post, hasBookmarked: !was } } }));
      return was;
    },
    setBookmark(postId: string, hasBookmarked: boolean) {
      update((state) => {
        const post = state.posts[postId];
        return post === undefined ? {} : { posts: { ...state.posts, [postId]: { ...post, hasBookmarked } } };
      });
    },
    chooseOption(postId: string, optionId: string): Post | undefined {
      const post = getState().posts[postId];
      if (post === undefined) return undefined;
      update((state) => ({ posts: { ...state.posts, [postId]: withChoice(post, optionId) } }));
      return { ...post };
    },
    countComment(postId: string, by: 1 | -1) {
      update((state) => {
        const post = state.posts[postId];
        if (post === undefined) return {};
        const commentsCount = Math.max(0, (post.commentsCount ?? 0) + by);
        return { posts: { ...state.posts, [postId]: { ...post, commentsCount } } };
      });
    },
    putComments(
      postId: string,
      comments: readonly PostComment[],
      cursor: string | null,
      isDone: boolean,
      append: boolean,
    ) {
      update((state) => ({
        comments: { ...state.comments, ...byId(comments) },
        postCommentIds: {
          ...state.postCommentIds,
          [postId]: merged(
            state.postCommentIds[postId],
            comments.map((comment) => comment._id),
            append,
          ),
        },
        commentsPagination: { ...state.commentsPagination, [postId]: { cursor, isDone } },
      }));
    },
    putReplies(
      commentId: string,
      replies: readonly PostComment[],
      cursor: string | null,
      isDone: boolean,
      append: boolean,
    ) {
      update((state) => ({
        comments: { ...state.comments, ...byId(replies) },
        commentChildIds: {
          ...state.commentChildIds,
          [commentId]: merged(
            state.commentChildIds[commentId],
            replies.map((reply) => reply._id),
            append,
          ),
        },
        commentsPagination: { ...state.commentsPagination, [threadKey(commentId)]: { cursor, isDone } },
      }));
    },
    removeComment(id: string): PostComment | undefined {
      const comment = getState().comments[id];
      update((state) => {
        const { [id]: _, ...comments } = state.comments;
        const drop = (lists: Record<string, string[]>) =>
          Object.fromEntries(Object.entries(lists).map(([key, list]) => [key, without(list, id)]));
        return {
          comments,
          postCommentIds: drop(state.postCommentIds),
          commentChildIds: drop(state.commentChildIds),
        };
      });
      return comment === undefined ? undefined : { ...comment };
    },
    /** Puts a comment back at the end of its parent's replies, else of the post's comments. */
    restoreComment(id: string, comment: PostComment, postId: string, parentId: string | null) {
      update((state) => {
        const lists = parentId === null ? state.postCommentIds : state.commentChildIds;
        const key = parentId ?? postId;
        const list = lists[key] ?? [];
        const restored = { ...lists, [key]: list.includes(id) ? list : [...list, id] };
        return {
          comments: { ...state.comments, [id]: comment },
          ...(parentId === null ? { postCommentIds: restored } : { commentChildIds: restored }),
        };
      });
    },
    toggleCommentLike(id: string): LikeState | undefined {
      const comment = getState().comments[id];
      if (comment === undefined) return undefined;
      const { was, next } = flipped(comment);
      update((state) => ({ comments: { ...state.comments, [id]: next } }));
      return was;
    },
    setCommentLike(id: string, like: LikeState) {
      update((state) => {
        const comment = state.comments[id];
        return comment === undefined
          ? {}
          : { comments: { ...state.comments, [id]: { ...comment, ...like } } };
      });
    },
    clearComments(postId: string) {
      update((state) => {
        const tops = state.postCommentIds[postId] ?? [];
        const replies = tops.flatMap((id) => state.commentChildIds[id] ?? []);
        const gone = new Set([...tops, ...replies]);
        const comments = Object.fromEntries(Object.entries(state.comments).filter(([id]) => !gone.has(id)));
        const { [postId]: _, ...postCommentIds } = state.postCommentIds;
        const commentChildIds = Object.fromEntries(
          Object.entries(state.commentChildIds).filter(([id]) => !tops.includes(id)),
        );
        const dropped = new Set([postId, ...tops.map(threadKey)]);
        const commentsPagination = Object.fromEntries(
          Object.entries(state.commentsPagination).filter(([key]) => !dropped.has(key)),
        );
        return { comments, postCommentIds, commentChildIds, commentsPagination };
      });
    },
  };
}

export type PostStore = ReturnType<typeof createPostStore>;

/** The application's one post store. */
export const postStore = createPostStore();

export function usePostState<Selected>(select: (state: PostState) => Selected): Selected {
  return useStore(postStore.store, select);
}

export const pagingOf = (pages: Record<string, Paging>, key: string): Paging => pages[key] ?? noPaging;
