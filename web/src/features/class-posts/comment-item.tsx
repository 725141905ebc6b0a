"use client";

import type { PostComment } from "@kelto/contract";
import { Heart, Trash2 } from "lucide-react";
import { useFormatter, useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { cn } from "@/lib/class-names";
import { PostAttachments } from "./post-attachments";
import { ageOf } from "./post-dates";
import { PersonAvatar, personName } from "./post-person";
import { PostText } from "./post-text";

export type CommentItemProps = {
  comment: PostComment;
  now: number;
  onLike: () => void;
  onReply: () => void;
  onDelete: () => void;
  children?: React.ReactNode;
};

/** One comment: who and how long ago, its text and files, like, reply and delete; replies nest under it. */
export function CommentItem({ comment, now, onLike, onReply, onDelete, children }: CommentItemProps) {
  const t = useTranslations("classPosts.comments");
  const tp = useTranslations("classPosts");
  const format = useFormatter();
  const age = ageOf(comment.createdAt, now);
  const liked = comment.hasInteracted === true;
  const likes = comment.interactionsCount ?? 0;
  return (
    <li className="grid gap-1.5">
      <div className="flex items-start gap-2.5">
        <PersonAvatar person={comment.owner} className="size-8" />
        <div className="grid min-w-0 flex-1 gap-1">
          <div className="rounded-lg bg-muted px-3 py-2">
            <p className="flex items-baseline gap-2 text-sm">
              <span className="font-semibold">{personName(comment.owner)}</span>
              <span className="text-xs text-muted-foreground">
                {age.unit === "now" ? t("now") : t(age.unit, { count: age.count })}
              </span>
            </p>
            {comment.content ? <PostText content={comment.content} /> : null}
          </div>
          <PostAttachments attachments={comment.attachments} />
          <div className="flex items-center gap-1">
            <Button
              variant="ghost"
              size="sm"
              onClick={onLike}
              aria-pressed={liked}
              aria-label={liked ? tp("unlike") : tp("like")}
            >
              <Heart className={cn(liked && "fill-error text-error")} />
              {likes > 0 ? <span className="tabular-nums">{format.number(likes)}</span> : null}
            </Button>
            <Button variant="ghost" size="sm" onClick={onReply}>
              {t("reply")}
            </Button>
            <Button variant="ghost" size="icon" onClick={onDelete} aria-label={t("deleteComment")}>
              <Trash2 />
            </Button>
          </div>
        </div>
      </div>
      {children}
    </li>
  );
}
