"use client";

import { getNotifications, type NotificationType, notificationTypes } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { Fragment, useCallback, useEffect, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { request } from "@/lib/request";
import { NotificationItem } from "./notification-item";
import { lastReadDividerAfter, type NotificationPage, readNotificationPage } from "./notification-rows";
import { notificationTarget } from "./notification-target";
import { useNotificationTarget } from "./notification-target-host";

const firstPageSize = 10;
const nextPageSize = 15;
/** Every type has a chip but the inbox's, whose notifications the inbox itself shows. */
const chipTypes = notificationTypes.filter((type) => type !== "inbox");

type Filter = NotificationType | "";

/** The school's notifications, newest first, a page at a time. */
export function NotificationsPage() {
  const t = useTranslations("notifications");
  const locale = useLocale();
  const openTarget = useNotificationTarget();
  const [filter, setFilter] = useState<Filter>("");
  const [unreadOnly, setUnreadOnly] = useState(false);
  const [page, setPage] = useState<NotificationPage | null>(null);
  const [loadingMore, setLoadingMore] = useState(false);
  // Only the newest request may change the list: a late answer for another filter is dropped.
  const generation = useRef(0);

  const read = useCallback(
    async (chosen: Filter, cursor: string | null) => {
      const { response } = await request(
        getNotifications.path,
        {
          filter: chosen,
          keyword: "",
          pagination: { numItems: cursor === null ? firstPageSize : nextPageSize, cursor },
        },
        { locale },
      );
      const payload = (response as { payload?: unknown } | null)?.payload;
      return readNotificationPage(payload, locale, Date.now());
    },
    [locale],
  );

  useEffect(() => {
    const mine = ++generation.current;
    setPage(null);
    read(filter, null)
      .then((first) => {
        if (generation.current === mine) setPage(first);
      })
      .catch(() => {
        // The client has said why; the list shows what it had, which is nothing yet.
        if (generation.current === mine)
          setPage({ rows: [], cursor: null, isDone: true, lastReadAt: Date.now() });
      });
  }, [filter, read]);

  async function loadMore() {
    if (page === null || page.cursor === null) return;
    const mine = generation.current;
    setLoadingMore(true);
    try {
      const next = await read(filter, page.cursor);
      if (generation.current !== mine) return;
      setPage({ ...next, rows: [...page.rows, ...next.rows], lastReadAt: page.lastReadAt });
    } catch {
      // A failed page leaves the list as it was.
    } finally {
      setLoadingMore(false);
    }
  }

  const rows = page === null ? [] : unreadOnly ? page.rows.filter((row) => !row.isRead) : page.rows;
  const divider = page === null ? -1 : lastReadDividerAfter(rows, page.lastReadAt);
  const now = Date.now();

  return (
    <div className="mx-auto grid w-full max-w-3xl gap-4 p-4">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <h1 className="text-xl font-semibold">{t("title")}</h1>
          <p className="text-sm text-muted-foreground">{t("description")}</p>
        </div>
        <Button
          variant={unreadOnly ? "default" : "outline"}
          aria-pressed={unreadOnly}
          onClick={() => setUnreadOnly((value) => !value)}
        >
          {unreadOnly ? t("unread") : t("all")}
        </Button>
      </div>
      <div className="grid gap-3 rounded-lg border bg-card">
        <div className="border-b px-3 pt-3">
          <h2 className="inline-block border-b-2 border-primary pb-2 text-sm font-medium">{t("title")}</h2>
        </div>
        <div className="px-3">
          <fieldset aria-label={t("typeFilter")} className="flex flex-wrap gap-2">
            {([""] as Filter[]).concat(chipTypes).map((type) => (
              <button
                key={type || "all"}
                type="button"
                aria-pressed={filter === type}
                onClick={() => setFilter(type)}
                className={cn(
                  "rounded-full border px-3 py-1 text-xs font-medium outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring",
                  filter === type && "border-primary bg-primary-soft text-primary",
                )}
              >
                {type === "" ? t("allTypes") : t(`types.${type}`)}
              </button>
            ))}
          </fieldset>
        </div>
        {page === null ? (
          <div className="grid gap-2 p-3" aria-busy="true">
            {Array.from({ length: 5 }, (_, index) => (
              // biome-ignore lint/suspicious/noArrayIndexKey: fixed placeholder rows
              <Skeleton key={index} className="h-14 w-full" />
            ))}
          </div>
        ) : rows.length === 0 ? (
          <p className="px-3 py-10 text-center text-sm text-muted-foreground">{t("empty")}</p>
        ) : (
          <ul className="divide-y border-t">
            {rows.map((row, index) => {
              const target = notificationTarget(row.type, row.payload);
              return (
                <Fragment key={row.id}>
                  <li>
                    <NotificationItem
                      row={row}
                      detailed
                      now={now}
                      onOpen={target === null ? undefined : () => openTarget(target)}
                    />
                  </li>
                  {index === divider ? (
                    <li
                      className="flex items-center gap-3 px-3 py-1 text-xs font-medium text-muted-foreground"
                      aria-label={t("lastRead")}
                    >
                      <span className="h-px flex-1 bg-border" />
                      {t("lastRead")}
                      <span className="h-px flex-1 bg-border" />
                    </li>
                  ) : null}
                </Fragment>
              );
            })}
          </ul>
        )}
        {page !== null && !page.isDone && page.rows.length > 0 ? (
          <div className="flex justify-center border-t p-3">
            <Button variant="outline" onClick={() => void loadMore()} disabled={loadingMore}>
              {loadingMore ? <Spinner /> : null}
              {t("loadMore")}
            </Button>
          </div>
        ) : null}
      </div>
    </div>
  );
}
