"use client";

import { getNotifications } from "@kelto/contract";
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
  Settings,
  Wallet,
} from "lucide-react";
import { useRouter } from "next/navigation";
import { useFormatter, useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import {
  bellLimit,
  type NotificationRow,
  type NotificationTone,
  readNotificationRows,
} from "./notification-rows";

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

function responsePayload(response: unknown): unknown {
  return typeof response === "object" && response !== null
    ? (response as { payload?: unknown }).payload
    : undefined;
}

function Row({ row, onOpen }: { row: NotificationRow; onOpen: (() => void) | undefined }) {
  const t = useTranslations("notifications");
  const format = useFormatter();
  const Icon = iconOfType[row.type] ?? Bell;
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
          <span className="truncate text-sm font-medium">{row.title}</span>
          {row.isRead ? null : (
            <span className="size-2 shrink-0 rounded-full bg-primary">
              <span className="sr-only">{t("unread")}</span>
            </span>
          )}
        </span>
        <span className="truncate text-xs text-muted-foreground">{row.body}</span>
        {row.createdAt === null ? null : (
          <time dateTime={new Date(row.createdAt).toISOString()} className="text-xs text-muted-foreground">
            {format.dateTime(row.createdAt, { dateStyle: "medium", timeStyle: "short" })}
          </time>
        )}
      </span>
    </>
  );
  const classes = "flex w-full items-start gap-3 px-3 py-2.5 text-start";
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

/** The header's bell: the newest notifications, read when the panel opens. */
export function NotificationsBell() {
  const t = useTranslations("notifications");
  const locale = useLocale();
  const router = useRouter();
  const [open, setOpen] = useState(false);
  const [rows, setRows] = useState<NotificationRow[]>([]);
  const reading = useOperation(getNotifications, {
    options: { locale },
    alert: false,
    actions: {
      onSuccess: (_payload, reply) => setRows(readNotificationRows(responsePayload(reply.response), locale)),
    },
  });

  const go = (path: string) => {
    setOpen(false);
    router.push(`/${locale}${path}`);
  };

  const onOpenChange = (next: boolean) => {
    setOpen(next);
    if (next) {
      reading.mutate({ filter: "", keyword: "", pagination: { numItems: bellLimit, cursor: null } });
    }
  };

  const unread = rows.some((row) => !row.isRead);

  return (
    <Popover open={open} onOpenChange={onOpenChange}>
      <PopoverTrigger asChild>
        <Button variant="ghost" size="icon" className="relative" aria-label={t("open")}>
          <Bell aria-hidden />
          {unread ? (
            <span className="absolute end-2 top-2 size-2 rounded-full bg-error ring-2 ring-background">
              <span className="sr-only">{t("unreadMark")}</span>
            </span>
          ) : null}
        </Button>
      </PopoverTrigger>
      <PopoverContent align="end" className="w-80 p-0">
        <div className="flex items-center justify-between border-b px-3 py-2">
          <h2 className="text-sm font-semibold">{t("title")}</h2>
          <Button
            variant="ghost"
            size="icon"
            className="size-8"
            aria-label={t("settings")}
            onClick={() => go("/u/settings/")}
          >
            <Settings aria-hidden />
          </Button>
        </div>
        <div className="max-h-96 overflow-y-auto">
          {reading.isPending ? (
            <p className="px-3 py-6 text-center text-sm text-muted-foreground">{t("loading")}</p>
          ) : rows.length === 0 ? (
            <p className="px-3 py-6 text-center text-sm text-muted-foreground">{t("empty")}</p>
          ) : (
            <ul className="divide-y">
              {rows.map((row) => (
                <li key={row.id}>
                  <Row row={row} onOpen={row.type === "inbox" ? () => go("/u/inbox/") : undefined} />
                </li>
              ))}
            </ul>
          )}
        </div>
        <div className="border-t p-1">
          <Button variant="ghost" className="w-full" onClick={() => go("/u/notifications/")}>
            {t("viewAll")}
          </Button>
        </div>
      </PopoverContent>
    </Popover>
  );
}
