"use client";

import type { Post } from "@kelto/contract";
import { Bookmark, Heart, MessageCircle, MoreHorizontal, Users } from "lucide-react";
import { useFormatter, useLocale, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
import { cn } from "@/lib/class-names";
import { PostAttachments } from "./post-attachments";
import { postDate } from "./post-dates";
import { PostOptions } from "./post-options";
import { PersonAvatar, personName } from "./post-person";
import { PostText } from "./post-text";

export type PostCardHandlers = {
  onLike: () => void;
  onBookmark: () => void;
  onChoose?: (optionId: string) => void;
  onApprove?: () => void;
  onReject?: () => void;
  onEdit?: () => void;
  onDelete?: () => void;
  onComments?: () => void;
  onInteractions?: () => void;
  onSubmissions?: () => void;
  onResults?: () => void;
};

export type PostCardProps = PostCardHandlers & {
  post: Post;
  /** The signed-in account's `_id`: its own posts need no approval from it. */
  accountId: string | null;
  /** The short form of the comments drawer: no menu, no approval, no results. */
  compact?: boolean;
};

/** One post: who wrote it and when, its text, files, options or homework, and its actions. */
export function PostCard({ post, accountId, compact = false, ...on }: PostCardProps) {
  const t = useTranslations("classPosts");
  const locale = useLocale();
  const format = useFormatter();
  const owner = post.owner ?? null;
  const ownerName = personName(owner);
  const waiting = post.isApproved === false && (owner?._id ?? null) !== accountId;
  const likes = post.interactionsCount ?? 0;
  const comments = post.commentsCount ?? 0;
  const liked = post.hasInteracted === true;
  const bookmarked = post.hasBookmarked === true;
  const choosing = post.type === "quiz" || post.type === "poll";

  return (
    <article className="grid gap-3 rounded-lg border bg-card p-4 text-card-foreground" aria-label={ownerName}>
      <header className="flex items-start gap-3">
        <PersonAvatar person={owner} />
        <div className="min-w-0 flex-1">
          <p className="truncate text-sm font-semibold">{ownerName}</p>
          <p className="text-xs text-muted-foreground">{postDate(post.createdAt, locale)}</p>
        </div>
        <div className="flex flex-wrap items-center justify-end gap-1.5">
          <Badge variant="secondary">{t(`types.${post.type}`)}</Badge>
          {post.isApproved === true ? <Badge variant="success">{t("published")}</Badge> : null}
          {!compact && waiting ? (
            <>
              <Button size="sm" onClick={on.onApprove}>
                {t("approve")}
              </Button>
              <Button size="sm" variant="outline" onClick={on.onReject}>
                {t("reject")}
              </Button>
            </>
          ) : null}
          {!compact && (on.onEdit || on.onDelete) ? (
            <DropdownMenu>
              <DropdownMenuTrigger asChild>
                <Button variant="ghost" size="icon" aria-label={t("postMenu")}>
                  <MoreHorizontal />
                </Button>
              </DropdownMenuTrigger>
              <DropdownMenuContent align="end">
                {on.onEdit ? <DropdownMenuItem onSelect={on.onEdit}>{t("edit")}</DropdownMenuItem> : null}
                {on.onDelete ? (
                  <DropdownMenuItem onSelect={on.onDelete} className="text-error">
                    {t("delete")}
                  </DropdownMenuItem>
                ) : null}
              </DropdownMenuContent>
            </DropdownMenu>
          ) : null}
        </div>
      </header>

      <PostText content={post.content} />
      <PostAttachments attachments={post.attachments} />
      {choosing ? <PostOptions post={post} {...(on.onChoose ? { onChoose: on.onChoose } : {})} /> : null}
      {post.type === "homework" && (typeof post.deadline === "number" || post.isObligatory) ? (
        <div className="flex flex-wrap items-center gap-2 text-sm">
          {typeof post.deadline === "number" ? (
            <span>
              {t("deadline")}: {postDate(post.deadline, locale)}
            </span>
          ) : null}
          {post.isObligatory ? <Badge variant="warning">{t("obligatory")}</Badge> : null}
        </div>
      ) : null}
      {post.explanation ? (
        <PostText
          content={post.explanation}
          className="whitespace-pre-wrap rounded-md bg-muted px-3 py-2 text-sm"
        />
      ) : null}

      <footer className="flex items-center gap-1 border-t pt-2">
        <Button
          variant="ghost"
          size="sm"
          onClick={on.onLike}
          aria-pressed={liked}
          aria-label={liked ? t("unlike") : t("like")}
        >
          <Heart className={cn(liked && "fill-error text-error")} />
          {likes > 0 ? <span className="tabular-nums">{format.number(likes)}</span> : null}
        </Button>
        {likes > 0 && on.onInteractions ? (
          <Button variant="ghost" size="icon" onClick={on.onInteractions} aria-label={t("interactions")}>
            <Users />
          </Button>
        ) : null}
        {on.onComments ? (
          <Button variant="ghost" size="sm" onClick={on.onComments} aria-label={t("commentsButton")}>
            <MessageCircle />
            {comments > 0 ? <span className="tabular-nums">{format.number(comments)}</span> : null}
          </Button>
        ) : (
          // The comments are already open below: only their count shows.
          <span className="inline-flex h-8 items-center gap-1.5 px-3 text-sm text-muted-foreground">
            <MessageCircle className="size-4" aria-label={t("commentsButton")} />
            {comments > 0 ? <span className="tabular-nums">{format.number(comments)}</span> : null}
          </span>
        )}
        <Button
          variant="ghost"
          size="icon"
          onClick={on.onBookmark}
          aria-pressed={bookmarked}
          aria-label={bookmarked ? t("removeBookmark") : t("bookmark")}
        >
          <Bookmark className={cn(bookmarked && "fill-primary text-primary")} />
        </Button>
        <span className="flex-1" />
        {!compact && post.type === "homework" && on.onSubmissions ? (
          <Button variant="outline" size="sm" onClick={on.onSubmissions}>
            {t("submissions")}
          </Button>
        ) : null}
        {!compact && choosing && on.onResults ? (
          <Button variant="outline" size="sm" onClick={on.onResults}>
            {t("results")}
          </Button>
        ) : null}
      </footer>
    </article>
  );
}
