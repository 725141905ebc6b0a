"use client";

import {
  bookmarkPost,
  controlPost,
  deleteComment,
  deletePost,
  interactComment,
  interactPost,
  type Operation,
  type Post,
  submitPoll,
  submitQuiz,
} from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback } from "react";
import type { z } from "zod";
import { alert } from "@/lib/alerts";
import { type OperationMutation, useOperation } from "@/lib/request";
import { type PostStore, postStore } from "./post-store";

/** Sends one request and tells whether the server took it: a failure or an unsuccessful reply is false. */
export async function accepted<Op extends Operation>(
  send: OperationMutation<Op>["mutateAsync"],
  body: z.input<Op["body"]>,
): Promise<boolean> {
  try {
    return (await send(body)).succeeded;
  } catch {
    return false;
  }
}

/**
 * Applies a change to the store at once, sends its request, and puts back what the change replaced
 * when the server does not take it, saying so.
 */
export async function optimistic<Before>(
  apply: () => Before | undefined,
  send: () => Promise<boolean>,
  undo: (before: Before) => void,
  undoneText: string,
): Promise<boolean> {
  const before = apply();
  if (before === undefined) return false;
  const ok = await send();
  if (!ok) {
    undo(before);
    alert({ status: "error", message: undoneText, position: "top-center" });
  }
  return ok;
}

/**
 * The actions a post card offers, for the list `listKey` (or none, in the comments drawer):
 * like, bookmark, choice and delete are optimistic; approve and reject wait for the server.
 */
export function usePostActions(options: { listKey?: string; onChanged?: () => void; store?: PostStore }) {
  const { listKey, onChanged } = options;
  const store = options.store ?? postStore;
  const t = useTranslations("classPosts");
  const undone = t("changeUndone");
  const like = useOperation(interactPost, { alert: false });
  const bookmark = useOperation(bookmarkPost, { alert: false });
  const poll = useOperation(submitPoll, { alert: false });
  const quiz = useOperation(submitQuiz, { alert: false });
  const removal = useOperation(deletePost, { alert: { successText: t("postDeleted") } });
  const control = useOperation(controlPost, {});

  const toggleLike = useCallback(
    (postId: string) =>
      optimistic(
        () => store.toggleLike(postId),
        () => accepted(like.mutateAsync, { postId, interactionData: { type: "star" } }),
        (was) => store.setLike(postId, was),
        undone,
      ),
    [store, like, undone],
  );
  const toggleBookmark = useCallback(
    (postId: string) =>
      optimistic(
        () => store.toggleBookmark(postId),
        () => accepted(bookmark.mutateAsync, { postId }),
        (was) => store.setBookmark(postId, was),
        undone,
      ),
    [store, bookmark, undone],
  );
  const choose = useCallback(
    async (post: Post, optionId: string) => {
      if (post.hasSubmittedChoice) return;
      const body = { postId: post._id, optionId };
      const ok = await optimistic(
        () => store.chooseOption(post._id, optionId),
        () => (post.type === "quiz" ? accepted(quiz.mutateAsync, body) : accepted(poll.mutateAsync, body)),
        (before) => store.putPost(before),
        undone,
      );
      if (ok) onChanged?.();
    },
    [store, quiz, poll, undone, onChanged],
  );
  const remove = useCallback(
    (postId: string) => {
      const key = listKey;
      if (key === undefined) return Promise.resolve(false);
      return optimistic(
        () => store.removePost(key, postId),
        () => accepted(removal.mutateAsync, { postId }),
        (post) => store.restorePost(key, postId, post),
        undone,
      );
    },
    [store, listKey, removal, undone],
  );
  const decide = useCallback(
    async (postId: string, action: "accept" | "reject") => {
      const post = store.store.getState().posts[postId];
      if (action === "accept" && post !== undefined) store.putPost({ ...post, isApproved: true });
      const ok = await accepted(control.mutateAsync, { postId, action });
      if (!ok && action === "accept" && post !== undefined) store.putPost(post);
      if (ok) onChanged?.();
    },
    [store, control, onChanged],
  );
  return { toggleLike, toggleBookmark, choose, remove, decide, canRemove: listKey !== undefined };
}

/** Comment like and delete, optimistic like the post's. */
export function useCommentActions(postId: string, store: PostStore = postStore) {
  const t = useTranslations("classPosts");
  const undone = t("changeUndone");
  const like = useOperation(interactComment, { alert: false });
  const removal = useOperation(deleteComment, { alert: false });
  const toggleLike = useCallback(
    (commentId: string) =>
      optimistic(
        () => store.toggleCommentLike(commentId),
        () => accepted(like.mutateAsync, { commentId, interactionData: { type: "star" } }),
        (was) => store.setCommentLike(commentId, was),
        undone,
      ),
    [store, like, undone],
  );
  const remove = useCallback(
    (commentId: string) =>
      optimistic(
        () => {
          const comment = store.removeComment(commentId);
          if (comment !== undefined) store.countComment(postId, -1);
          return comment;
        },
        () => accepted(removal.mutateAsync, { commentId }),
        (comment) => {
          store.restoreComment(commentId, comment, postId, comment.parent ?? null);
          store.countComment(postId, 1);
        },
        undone,
      ),
    [store, postId, removal, undone],
  );
  return { toggleLike, remove };
}
