"use client";

import type { Post } from "@kelto/contract";
import { Plus, RefreshCw } from "lucide-react";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useMemo, useState } from "react";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { readSession } from "@/lib/session";
import { HomeworkSubmissionsDrawer } from "./homework-submissions-drawer";
import { InteractionsDrawer } from "./interactions-drawer";
import { PostCard } from "./post-card";
import { PostCommentsDrawer } from "./post-comments-drawer";
import { PostEditorDialog } from "./post-editor-dialog";
import { pagingOf, usePostState } from "./post-store";
import { QuizResultsDrawer } from "./quiz-results-drawer";
import type { PageReply } from "./use-page-reads";
import { usePageReads } from "./use-page-reads";
import { usePostActions } from "./use-post-actions";

type Opened =
  | { kind: "editor"; post: Post | null }
  | { kind: "comments" | "interactions" | "results" | "submissions"; post: Post };

export type PostFeedProps = {
  unitId: string;
  listKey: string;
  title: string;
  description: string;
  /** Reads one page into the store under `listKey`; null when the read failed. */
  readPage: (cursor: string | null, append: boolean, wanted: () => boolean) => Promise<PageReply>;
  /** The homework tab: choosing does nothing there, homework shows "Submissions". */
  assignments?: boolean;
};

/** A unit's list of posts with its editor and drawers; both post tabs are one of these. */
export function PostFeed({
  unitId,
  listKey,
  title,
  description,
  readPage,
  assignments = false,
}: PostFeedProps) {
  const t = useTranslations("classPosts");
  const ids = usePostState((state) => state.classroomPostIds[listKey]);
  const posts = usePostState((state) => state.posts);
  const paging = usePostState((state) => pagingOf(state.postsPagination, listKey));
  const reads = usePageReads(readPage);
  const { first } = reads;
  const [opened, setOpened] = useState<Opened | null>(null);
  const [open, setOpen] = useState(false);
  const accountId = useMemo(() => readSession()?._id ?? null, []);
  const actions = usePostActions({ listKey, onChanged: first });

  useEffect(() => {
    void first();
  }, [first]);

  const show = useCallback((next: Opened) => {
    setOpened(next);
    setOpen(true);
  }, []);
  const shown = (ids ?? []).flatMap((id) => posts[id] ?? []);

  return (
    <section className="grid gap-4" aria-label={title}>
      <header className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h2 className="text-lg font-semibold">{title}</h2>
          <p className="text-sm text-muted-foreground">{description}</p>
        </div>
        <div className="flex gap-2">
          <Button variant="outline" onClick={() => void first()}>
            <RefreshCw className={reads.loading === "first" ? "animate-spin" : undefined} />
            {t("refresh")}
          </Button>
          <Button onClick={() => show({ kind: "editor", post: null })}>
            <Plus />
            {t("addPost")}
          </Button>
        </div>
      </header>

      {shown.length === 0 && reads.loading === "first" ? (
        <div className="flex justify-center py-10">
          <Spinner label={t("loading")} />
        </div>
      ) : shown.length === 0 ? (
        <div className="grid justify-items-center gap-3 rounded-lg border border-dashed py-12 text-center">
          <p className="text-sm text-muted-foreground">{t("noPosts")}</p>
          <Button variant="outline" onClick={() => show({ kind: "editor", post: null })}>
            {t("createFirstPost")}
          </Button>
        </div>
      ) : (
        <div className="grid gap-3">
          {shown.map((post) => (
            <PostCard
              key={post._id}
              post={post}
              accountId={accountId}
              onLike={() => void actions.toggleLike(post._id)}
              onBookmark={() => void actions.toggleBookmark(post._id)}
              {...(assignments
                ? {}
                : { onChoose: (optionId: string) => void actions.choose(post, optionId) })}
              onApprove={() => void actions.decide(post._id, "accept")}
              onReject={() => void actions.decide(post._id, "reject")}
              onEdit={() => show({ kind: "editor", post })}
              onDelete={() => void actions.remove(post._id)}
              onComments={() => show({ kind: "comments", post })}
              onInteractions={() => show({ kind: "interactions", post })}
              onResults={() => show({ kind: "results", post })}
              {...(assignments ? { onSubmissions: () => show({ kind: "submissions", post }) } : {})}
            />
          ))}
          {!paging.isDone ? (
            <Button variant="outline" className="justify-self-center" onClick={() => void reads.more()}>
              {reads.loading === "more" ? t("loading") : t("loadMore")}
            </Button>
          ) : null}
        </div>
      )}

      {opened?.kind === "editor" ? (
        <PostEditorDialog
          open={open}
          onOpenChange={setOpen}
          classroomId={unitId}
          post={opened.post}
          onSuccess={() => {
            setOpen(false);
            void first();
          }}
        />
      ) : null}
      {opened?.kind === "comments" ? (
        <PostCommentsDrawer
          open={open}
          onOpenChange={setOpen}
          postId={opened.post._id}
          classroomId={unitId}
        />
      ) : null}
      {opened?.kind === "interactions" ? (
        <InteractionsDrawer open={open} onOpenChange={setOpen} postId={opened.post._id} />
      ) : null}
      {opened?.kind === "results" ? (
        <QuizResultsDrawer open={open} onOpenChange={setOpen} classroomId={unitId} postId={opened.post._id} />
      ) : null}
      {opened?.kind === "submissions" ? (
        <HomeworkSubmissionsDrawer
          open={open}
          onOpenChange={setOpen}
          classroomId={unitId}
          homeworkId={opened.post._id}
          deadline={opened.post.deadline ?? null}
        />
      ) : null}
    </section>
  );
}
