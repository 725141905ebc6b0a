"use client";

import type { Receipt } from "@kelto/contract";
import { ArrowDownLeft, ArrowUpRight } from "lucide-react";
import { type ListColumn, listColumns, SortableHeader } from "@/components/list";
import {
  isMoneyIn,
  partyText,
  type ReceiptTexts,
  type ReceiptTone,
  receiptDateTime,
  receiptInstant,
  receiptTone,
  shortId,
} from "@/components/receipt";
import { Badge } from "@/components/ui/badge";
import type { AppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { formatMoney } from "@/lib/format";

const column = listColumns<Receipt>();

export type ColumnKey = "transaction" | "dateTime" | "parties" | "amount" | "status" | "details";

export interface ReceiptColumnTexts {
  header(key: ColumnKey): string;
  from: string;
  to: string;
  via: string;
  receipt: ReceiptTexts;
}

/** Under the short id: what was paid for, else the type, then the asset's title after a middle dot. */
export function transactionLine(receipt: Receipt, texts: ReceiptTexts): string {
  const paidAsset = receipt.paidAsset?.trim();
  const base = paidAsset ? texts.paidAssetLabel(paidAsset) : typeName(receipt, texts);
  const asset = receipt.assest;
  const title = typeof asset === "object" && asset !== null ? asset.title?.trim() : "";
  return title ? `${base} · ${title}` : base;
}

function typeName(receipt: Receipt, texts: ReceiptTexts): string {
  return receipt.type === "broker" || receipt.type === "vendor"
    ? texts.types[receipt.type]
    : texts.types.other;
}

/** "Exchange" for money in; a pack, or money out, with its sub type in brackets. */
export function detailsText(receipt: Receipt, texts: ReceiptTexts): string {
  const subType = receipt.subType?.trim();
  if (receipt.type === "broker" || !subType) return typeName(receipt, texts);
  return `${typeName(receipt, texts)} (${subType})`;
}

const badgeVariants: Record<ReceiptTone, "success" | "warning" | "error"> = {
  success: "success",
  pending: "warning",
  failed: "error",
};

/** The payments table's columns; the transaction, date, amount and status sort the rows at hand. */
export function receiptColumns(texts: ReceiptColumnTexts, locale: AppLocale): ListColumn<Receipt>[] {
  const party = (value: Receipt["sender"]) =>
    partyText(value, { rule: "company", companyName: texts.receipt.company });
  return [
    column.accessor("_id", {
      id: "transaction",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("transaction")} />,
      sortFn: "alphanumeric",
      cell: ({ row: { original: receipt } }) => {
        const moneyIn = isMoneyIn(receipt);
        return (
          <div className="flex items-center gap-3">
            <div
              className={cn(
                "flex size-9 shrink-0 items-center justify-center rounded-full",
                moneyIn ? "bg-primary-soft text-primary" : "bg-warning-soft text-warning",
              )}
            >
              {moneyIn ? (
                <ArrowDownLeft className="size-4" aria-hidden />
              ) : (
                <ArrowUpRight className="size-4" aria-hidden />
              )}
            </div>
            <div className="min-w-0">
              <div className="font-medium tabular-nums">
                <bdi>{shortId(receipt._id)}</bdi>
              </div>
              <div
                className="truncate text-xs text-muted-foreground"
                title={transactionLine(receipt, texts.receipt)}
              >
                {transactionLine(receipt, texts.receipt)}
              </div>
            </div>
          </div>
        );
      },
    }),
    column.accessor((receipt) => receiptInstant(receipt.date) ?? 0, {
      id: "dateTime",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("dateTime")} />,
      sortFn: "basic",
      cell: ({ row: { original: receipt } }) => (
        <div className="whitespace-nowrap tabular-nums">
          <bdi>{receiptDateTime(receipt.date)}</bdi>
        </div>
      ),
    }),
    column.display({
      id: "parties",
      header: texts.header("parties"),
      cell: ({ row: { original: receipt } }) => (
        <div className="flex min-w-0 flex-col text-sm">
          <div className="truncate">
            <strong className="font-normal text-muted-foreground">{texts.from}: </strong>
            {party(receipt.sender)}
          </div>
          <div className="truncate">
            <strong className="font-normal text-muted-foreground">{texts.to}: </strong>
            {party(receipt.receiver)}
          </div>
        </div>
      ),
    }),
    column.accessor("value", {
      id: "amount",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("amount")} />,
      sortFn: "basic",
      cell: ({ row: { original: receipt } }) => (
        <div className="flex flex-col">
          <div className="font-semibold whitespace-nowrap tabular-nums">
            <bdi>{formatMoney(receipt.value, locale, texts.receipt.currency)}</bdi>
          </div>
          <div className="text-xs text-muted-foreground">
            {texts.via} {receipt.gateway?.trim() || "—"}
          </div>
        </div>
      ),
    }),
    column.accessor("status", {
      id: "status",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("status")} />,
      sortFn: "text",
      cell: ({ row: { original: receipt } }) => {
        const tone = receiptTone(receipt.status);
        return <Badge variant={badgeVariants[tone]}>{texts.receipt.statuses[tone]}</Badge>;
      },
    }),
    column.display({
      id: "details",
      header: texts.header("details"),
      cell: ({ row: { original: receipt } }) => (
        <div className="min-w-28 text-sm whitespace-normal">{detailsText(receipt, texts.receipt)}</div>
      ),
    }),
  ];
}
