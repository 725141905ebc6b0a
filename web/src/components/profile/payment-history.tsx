"use client";

/**
 * A person's payment history: a summary of totals, then one line per receipt, "Load More" while the
 * server has more, and the receipt's details when one is pressed.
 *
 * Props:
 * - `history`: what `useReceiptHistory` returns.
 * - `summary`: the totals shown, each a label and the key of `stats` it reads (0 when missing).
 * - `isOutgoing(receipt)`: whether the receipt's arrow points out of the school's side.
 * - `typeText`, `statusText`, `dateText`: how a receipt's type, status and date read on this page.
 * - `lineText` (optional): the text under the amount; the description by default.
 * - `showMethod` (optional, true by default): the method after the type.
 * - `onOpen` (optional): called with a pressed receipt; without it the lines are not buttons.
 */

import { ArrowDownLeft, ArrowUpRight } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { ProfileEmpty, ProfileError } from "./profile-frame";
import type { HistoryEntry, useReceiptHistory } from "./use-receipt-history";

export interface PaymentHistoryProps {
  history: ReturnType<typeof useReceiptHistory>;
  summary: readonly { label: string; stat: string }[];
  isOutgoing: (receipt: HistoryEntry) => boolean;
  typeText: (receipt: HistoryEntry) => string;
  statusText: (receipt: HistoryEntry) => string;
  dateText: (receipt: HistoryEntry) => string;
  lineText?: (receipt: HistoryEntry) => string | null | undefined;
  showMethod?: boolean;
  onOpen?: (receipt: HistoryEntry) => void;
}

const statusVariant = (status: string | undefined) =>
  status === "success"
    ? "success"
    : status === "pending"
      ? "warning"
      : status === "failed"
        ? "error"
        : "secondary";

export function PaymentHistory({
  history,
  summary,
  isOutgoing,
  typeText,
  statusText,
  dateText,
  lineText = (receipt) => receipt.description,
  showMethod = true,
  onOpen,
}: PaymentHistoryProps) {
  const t = useTranslations("userProfile");
  const general = useTranslations("general");
  const locale = useLocale();
  const amount = (value: number) => `${new Intl.NumberFormat(locale).format(value)} ${general("da")}`;

  if (history.state === "loading") {
    return (
      <div className="flex flex-col gap-3" data-testid="history-loading">
        <Skeleton className="h-20 w-full" />
        <Skeleton className="h-14 w-full" />
        <Skeleton className="h-14 w-full" />
      </div>
    );
  }
  if (history.state === "error") return <ProfileError />;

  return (
    <div className="flex flex-col gap-4">
      <dl className="grid gap-3 sm:grid-cols-3">
        {summary.map((item) => (
          <div key={item.stat} className="rounded-lg border bg-card p-4">
            <dt className="text-xs text-muted-foreground">{item.label}</dt>
            <dd className="mt-1 text-lg font-semibold tabular-nums">
              {amount(history.stats[item.stat] ?? 0)}
            </dd>
          </div>
        ))}
      </dl>
      {history.receipts.length === 0 ? (
        <ProfileEmpty>{t("noPayments")}</ProfileEmpty>
      ) : (
        <ul className="flex flex-col gap-2">
          {history.receipts.map((receipt) => {
            const outgoing = isOutgoing(receipt);
            const line = lineText(receipt);
            const content = (
              <>
                <span
                  className={cn(
                    "flex size-9 shrink-0 items-center justify-center rounded-full",
                    outgoing ? "bg-warning-soft text-warning" : "bg-primary-soft text-primary",
                  )}
                >
                  {outgoing ? (
                    <ArrowUpRight className="size-4" aria-label={t("outgoing")} />
                  ) : (
                    <ArrowDownLeft className="size-4" aria-label={t("incoming")} />
                  )}
                </span>
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="font-semibold tabular-nums">{amount(receipt.value)}</span>
                  <span className="truncate text-xs text-muted-foreground">
                    {[dateText(receipt), typeText(receipt), showMethod ? receipt.method : undefined]
                      .filter(Boolean)
                      .join(" · ")}
                  </span>
                  {line ? <span className="truncate text-xs">{line}</span> : null}
                </span>
                <Badge variant={statusVariant(receipt.status)}>{statusText(receipt)}</Badge>
              </>
            );
            return (
              <li key={receipt._id}>
                {onOpen ? (
                  <button
                    type="button"
                    onClick={() => onOpen(receipt)}
                    className="flex w-full items-center gap-3 rounded-lg border bg-card p-3 text-start hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
                  >
                    {content}
                  </button>
                ) : (
                  <div className="flex items-center gap-3 rounded-lg border bg-card p-3">{content}</div>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {history.canLoadMore ? (
        <Button
          variant="outline"
          className="self-center"
          onClick={history.loadMore}
          disabled={history.loadingMore}
        >
          {history.loadingMore ? <Spinner /> : null}
          {t("loadMore")}
        </Button>
      ) : null}
    </div>
  );
}
