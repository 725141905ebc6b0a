"use client";

import {
  Award,
  Bell,
  CalendarDays,
  ClipboardCheck,
  ClipboardList,
  Heart,
  Inbox,
  type LucideIcon,
  Megaphone,
  MessageCircle,
  Newspaper,
  Wallet,
} from "lucide-react";
import { useFormatter, useTranslations } from "next-intl";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { cn } from "@/lib/class-names";
import { ageOf, type NotificationRow, type NotificationTone } from "./notification-rows";

const iconOfType: Readonly<Record<string, LucideIcon>> = {
  post: Newspaper,
  comment: MessageCircle,
  payment: Wallet,
  attendance: ClipboardCheck,
  mark: Award,
  event: CalendarDays,
  inbox: Inbox,
  request: ClipboardList,
  interaction: Heart,
  advertise: Megaphone,
};

const toneClasses: Readonly<Record<NotificationTone, string>> = {
  information: "bg-information-soft text-information",
  feature: "bg-feature-soft text-feature",
  error: "bg-error-soft text-error",
  success: "bg-success-soft text-success",
  warning: "bg-warning-soft text-warning",
  away: "bg-away-soft text-away",
  neutral: "bg-muted text-muted-foreground",
};

const knownTypes = new Set(Object.keys(iconOfType));

function postAuthor(payload: unknown): { name: string; picture?: string } | null {
  const post = (payload as { post?: { owner?: { name?: unknown; profilePicture?: unknown } } } | null)?.post;
  const owner = post?.owner;
  if (typeof owner?.name !== "string") return null;
  return {
    name: owner.name,
    ...(typeof owner.profilePicture === "string" ? { picture: owner.profilePicture } : {}),
  };
}

export type NotificationItemProps = {
  row: NotificationRow;
  /** Opens what the notification is about; without it the row is not a button. */
  onOpen?: (() => void) | undefined;
  /** The page's rows: the age in words, the type badge and a post's author. The bell's: the date. */
  detailed?: boolean;
  /** The time the ages count from. */
  now?: number;
};

/** One notification, as the bell and the notifications page show it. */
export function NotificationItem({ row, onOpen, detailed = false, now = Date.now() }: NotificationItemProps) {
  const t = useTranslations("notifications");
  const format = useFormatter();
  const Icon = iconOfType[row.type] ?? Bell;
  const author = detailed && row.type === "post" ? postAuthor(row.payload) : null;

  let age: string | null = null;
  if (row.createdAt !== null) {
    if (!detailed) {
      age = format.dateTime(row.createdAt, { dateStyle: "medium", timeStyle: "short" });
    } else {
      const reading = ageOf(row.createdAt, now);
      age =
        reading.unit === "justNow"
          ? t("justNow")
          : reading.unit === "date"
            ? format.dateTime(row.createdAt, { dateStyle: "short" })
            : t(`ago.${reading.unit}`, { count: reading.count });
    }
  }

  const content = (
    <>
      <span
        className={cn(
          "mt-0.5 flex size-8 shrink-0 items-center justify-center rounded-full",
          toneClasses[row.tone],
        )}
      >
        <Icon className="size-4" aria-hidden />
      </span>
      <span className="flex min-w-0 flex-1 flex-col gap-0.5">
        <span className="flex items-center gap-2">
          <span className={cn("text-sm font-medium", detailed ? "line-clamp-2" : "truncate")}>
            {row.title}
          </span>
          {row.isRead ? null : (
            <span className="size-2 shrink-0 rounded-full bg-primary">
              <span className="sr-only">{t("unread")}</span>
            </span>
          )}
        </span>
        <span className={cn("text-xs text-muted-foreground", detailed ? "line-clamp-3" : "truncate")}>
          {row.body}
        </span>
        <span className="flex flex-wrap items-center gap-2">
          {age === null ? null : (
            <time
              dateTime={new Date(row.createdAt as number).toISOString()}
              className="text-xs text-muted-foreground"
            >
              {age}
            </time>
          )}
          {detailed && knownTypes.has(row.type) ? (
            <Badge variant={row.tone === "neutral" ? "secondary" : row.tone}>
              {t(`types.${row.type as "post"}`)}
            </Badge>
          ) : null}
        </span>
      </span>
      {author ? (
        <Avatar src={author.picture} alt={author.name} fallback={author.name.charAt(0)} className="size-8" />
      ) : null}
    </>
  );
  const classes = cn(
    "flex w-full items-start gap-3 px-3 py-2.5 text-start",
    detailed && !row.isRead && "bg-primary-soft/40",
  );
  if (!onOpen) return <div className={classes}>{content}</div>;
  return (
    <button
      type="button"
      onClick={onOpen}
      className={cn(classes, "outline-none hover:bg-accent focus-visible:bg-accent")}
    >
      {content}
    </button>
  );
}
