"use client";

import { createComment, getComments, getPost, type PostComment } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Sheet, SheetContent, SheetDescription, SheetHeader, SheetTitle } from "@/components/ui/sheet";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { useOperation } from "@/lib/request";
import { readSession } from "@/lib/session";
import { CommentComposer } from "./comment-composer";
import { CommentItem } from "./comment-item";
import { PostCard } from "./post-card";
import { pagingOf, postStore, threadKey, usePostState } from "./post-store";
import { pagingOfReply, readPayload } from "./read-page";
import { UploadFailure, uploadInTurn } from "./upload-in-turn";
import { useCommentActions, usePostActions } from "./use-post-actions";

const pageSize = 20;

export type PostCommentsDrawerProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  postId: string;
  classroomId?: string;
};

/** A post in short form with its comments and replies, and a field to write one. */
export function PostCommentsDrawer({ open, onOpenChange, postId }: PostCommentsDrawerProps) {
  const t = useTranslations("classPosts.comments");
  const te = useTranslations("classPosts.editor");
  const tp = useTranslations("classPosts");
  const post = usePostState((state) => state.posts[postId]);
  const topIds = usePostState((state) => state.postCommentIds[postId]);
  const comments = usePostState((state) => state.comments);
  const childIds = usePostState((state) => state.commentChildIds);
  const pages = usePostState((state) => state.commentsPagination);
  const accountId = useMemo(() => readSession()?._id ?? null, []);
  const postActions = usePostActions({});
  const commentActions = useCommentActions(postId);
  const [loadingPost, setLoadingPost] = useState(false);
  const [reading, setReading] = useState<string | null>(null);
  const [target, setTarget] = useState<PostComment | null>(null);
  const [text, setText] = useState("");
  const [files, setFiles] = useState<File[]>([]);
  const [progress, setProgress] = useState<{ current: number; total: number } | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const now = Date.now();

  const postRead = useOperation(getPost, { alert: false });
  const commentsRead = useOperation(getComments, { alert: false });
  const writing = useOperation(createComment, { alert: false });

  /** Reads a page of top-level comments (no `parentId`) or of one thread's replies. */
  const readComments = useCallback(
    async (parentId: string | null, append: boolean) => {
      const key = parentId === null ? postId : threadKey(parentId);
      const cursor = append ? pagingOf(postStore.store.getState().commentsPagination, key).cursor : null;
      setReading(key);
      const payload = await readPayload(commentsRead.mutateAsync, {
        postId,
        ...(parentId === null ? {} : { parentId }),
        pagination: { numItems: pageSize, cursor },
      });
      setReading(null);
      if (payload === null) return;
      const paging = pagingOfReply(payload);
      if (parentId === null)
        postStore.putComments(postId, payload.comments ?? [], paging.cursor, paging.isDone, append);
      else postStore.putReplies(parentId, payload.comments ?? [], paging.cursor, paging.isDone, append);
    },
    [postId, commentsRead.mutateAsync],
  );

  useEffect(() => {
    if (!open) return;
    setTarget(null);
    setFiles([]);
    postStore.clearComments(postId);
    setLoadingPost(true);
    void readPayload(postRead.mutateAsync, { postId }).then((payload) => {
      if (payload?.post) postStore.putPost(payload.post);
      setLoadingPost(false);
    });
    void readComments(null, false);
  }, [open, postId, postRead.mutateAsync, readComments]);

  const replyTo = (comment: PostComment) => {
    setTarget(comment);
    input.current?.focus();
  };

  const send = async () => {
    if (progress !== null || writing.isPending) return;
    if (text.trim() === "" && files.length === 0) return;
    let attachments: string[];
    try {
      attachments = await uploadInTurn(files, (current, total) => setProgress({ current, total }));
    } catch (failure) {
      const name = failure instanceof UploadFailure ? failure.fileName : "";
      alert({ status: "error", message: tp("uploadFailed", { name }), position: "top-center" });
      return;
    } finally {
      setProgress(null);
    }
    // A reply to a reply answers the same top-level comment.
    const parent = target === null ? undefined : (target.parent ?? target._id);
    let ok = false;
    try {
      const result = await writing.mutateAsync({
        postId,
        commentData: {
          content: text,
          ...(parent === undefined ? {} : { parent }),
          ...(attachments.length > 0 ? { attachments } : {}),
        },
      });
      ok = result.succeeded;
    } catch {
      ok = false;
    }
    if (!ok) return;
    setText("");
    setFiles([]);
    setTarget(null);
    postStore.countComment(postId, 1);
    void readComments(parent ?? null, false);
  };

  const tops = (topIds ?? []).flatMap((id) => comments[id] ?? []);
  const topPaging = pagingOf(pages, postId);

  return (
    <Sheet open={open} onOpenChange={onOpenChange}>
      <SheetContent className="flex w-full flex-col gap-0 p-0 sm:max-w-lg">
        <SheetHeader className="border-b">
          <SheetTitle>{t("title")}</SheetTitle>
          <SheetDescription className="sr-only">{t("title")}</SheetDescription>
        </SheetHeader>
        <div className="grid min-h-0 flex-1 content-start gap-4 overflow-y-auto p-4">
          {post ? (
            <PostCard
              post={post}
              accountId={accountId}
              compact
              onLike={() => void postActions.toggleLike(post._id)}
              onBookmark={() => void postActions.toggleBookmark(post._id)}
              onChoose={(optionId) => void postActions.choose(post, optionId)}
            />
          ) : loadingPost ? (
            <div className="flex justify-center py-6">
              <Spinner label={tp("loading")} />
            </div>
          ) : (
            <p className="text-sm text-muted-foreground">{t("postMissing")}</p>
          )}

          {tops.length === 0 && reading === postId ? (
            <div className="flex justify-center py-4">
              <Spinner label={tp("loading")} />
            </div>
          ) : tops.length === 0 ? (
            <p className="py-4 text-center text-sm text-muted-foreground">{t("none")}</p>
          ) : (
            <ul className="grid gap-3">
              {tops.map((comment) => {
                const thread = threadKey(comment._id);
                const replies = (childIds[comment._id] ?? []).flatMap((id) => comments[id] ?? []);
                const threadPaging = pages[thread];
                return (
                  <CommentItem
                    key={comment._id}
                    comment={comment}
                    now={now}
                    onLike={() => void commentActions.toggleLike(comment._id)}
                    onReply={() => replyTo(comment)}
                    onDelete={() => void commentActions.remove(comment._id)}
                  >
                    {replies.length > 0 ? (
                      <ul className="ms-10 grid gap-2 border-s ps-3">
                        {replies.map((reply) => (
                          <CommentItem
                            key={reply._id}
                            comment={reply}
                            now={now}
                            onLike={() => void commentActions.toggleLike(reply._id)}
                            onReply={() => replyTo(reply)}
                            onDelete={() => void commentActions.remove(reply._id)}
                          />
                        ))}
                      </ul>
                    ) : null}
                    {threadPaging === undefined && comment.lastComment ? (
                      <Button
                        variant="link"
                        size="sm"
                        className="ms-10 justify-self-start"
                        onClick={() => void readComments(comment._id, false)}
                      >
                        {reading === thread ? tp("loading") : t("viewReplies")}
                      </Button>
                    ) : threadPaging !== undefined && !threadPaging.isDone ? (
                      <Button
                        variant="link"
                        size="sm"
                        className="ms-10 justify-self-start"
                        onClick={() => void readComments(comment._id, true)}
                      >
                        {reading === thread ? tp("loading") : t("loadMoreReplies")}
                      </Button>
                    ) : null}
                  </CommentItem>
                );
              })}
            </ul>
          )}
          {tops.length > 0 && !topPaging.isDone ? (
            <Button
              variant="outline"
              size="sm"
              className="justify-self-center"
              onClick={() => void readComments(null, true)}
            >
              {reading === postId ? tp("loading") : t("loadMore")}
            </Button>
          ) : null}
        </div>
        <CommentComposer
          text={text}
          onText={setText}
          files={files}
          onFiles={setFiles}
          replyingTo={target === null ? null : (target.owner?.name ?? "?")}
          onCancelReply={() => setTarget(null)}
          sending={progress !== null || writing.isPending}
          status={progress ? te("uploading", progress) : null}
          onSend={() => void send()}
          inputRef={input}
        />
      </SheetContent>
    </Sheet>
  );
}
