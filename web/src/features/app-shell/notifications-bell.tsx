"use client";

import { getNotifications } from "@kelto/contract";
import { Bell, Settings } from "lucide-react";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";
import {
  NotificationItem,
  type NotificationRow,
  notificationTarget,
  readNotificationRows,
  useNotificationTarget,
} from "@/features/notifications";
import { useOperation } from "@/lib/request";

/** The bell's panel shows the newest few; the notifications page shows the rest. */
const bellLimit = 5;

function responsePayload(response: unknown): unknown {
  return typeof response === "object" && response !== null
    ? (response as { payload?: unknown }).payload
    : undefined;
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
      onSuccess: (_payload, reply) =>
        setRows(readNotificationRows(responsePayload(reply.response), locale, bellLimit)),
    },
  });

  const openTarget = useNotificationTarget();
  const opener = (row: NotificationRow) => {
    const target = notificationTarget(row.type, row.payload);
    if (target === null) return undefined;
    return () => {
      setOpen(false);
      openTarget(target);
    };
  };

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
                  <NotificationItem row={row} onOpen={opener(row)} />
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
