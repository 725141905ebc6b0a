import type { Receipt } from "@kelto/contract";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import {
  assetTitle,
  durationDays,
  isMoneyIn,
  type PartyRule,
  partyText,
  type ReceiptTone,
  receiptDateTime,
  receiptTone,
  shortId,
} from "./receipt-fields";

/** The words of a receipt, in the page's language. `useReceiptTexts` reads them from the catalogue. */
export interface ReceiptTexts {
  title: string;
  /** Announced while the receipt is being read. */
  loading: string;
  sender: string;
  receiver: string;
  receiptId: string;
  dateTime: string;
  gateway: string;
  type: string;
  paidAsset: string;
  asset: string;
  duration: string;
  days: string;
  note: string;
  platform: string;
  close: string;
  print: string;
  paymentIn: string;
  paymentOut: string;
  /** The platform's operating company, standing in for a missing party. */
  company: string;
  /** The currency after an amount ("DA"). */
  currency: string;
  /** The printout's window title, before the short id. */
  documentTitle: string;
  /** The printout's school name when the account has none. */
  schoolFallback: string;
  statuses: Record<ReceiptTone, string>;
  /** Type labels: "broker", "vendor", and `other` for money out of any other kind. */
  types: { broker: string; vendor: string; other: string };
  /** The label of a paid asset's key, or the key itself when the catalogue has none. */
  paidAssetLabel: (key: string) => string;
}

/**
 * How one screen reads a receipt's fields. The payments page labels everything and applies the
 * company rule; the profiles' payment histories show the platform's raw words and the stored names.
 */
export interface ReceiptReading {
  /** The type and the paid asset by their labels, or as the platform sent them. */
  labels: "translated" | "raw";
  /** Whether the "Asset" row is shown. */
  showAsset: boolean;
  /** Days (milliseconds above 10,000 are converted), or the stored number as it is. */
  duration: "days-or-ms" | "stored";
  parties: PartyRule;
  /** The status on the printed receipt: the platform's word, or its label. */
  printedStatus: "raw" | "label";
}

export const paymentsReading: ReceiptReading = {
  labels: "translated",
  showAsset: true,
  duration: "days-or-ms",
  parties: "company",
  printedStatus: "raw",
};

export const historyReading: ReceiptReading = {
  labels: "raw",
  showAsset: false,
  duration: "stored",
  parties: "stored-names",
  printedStatus: "label",
};

export interface ReceiptRow {
  label: string;
  value: string;
}

/** Everything the dialog and the printed receipt show, worked out once. */
export interface ReceiptView {
  shortId: string;
  moneyIn: boolean;
  /** The value in the locale's number format, without the currency. */
  amount: string;
  /** The value with the currency ("12,500 DA"). */
  money: string;
  dateTime: string;
  tone: ReceiptTone;
  statusLabel: string;
  printedStatus: string;
  direction: string;
  sender: string;
  receiver: string;
  rows: ReceiptRow[];
  note: string;
}

/** "Exchange", "KELTO Pack", or the label of money out; then the sub type after a middle dot. */
export function typeLabel(receipt: Receipt, texts: ReceiptTexts, reading: ReceiptReading): string {
  const base =
    reading.labels === "raw"
      ? receipt.type
      : receipt.type === "broker" || receipt.type === "vendor"
        ? texts.types[receipt.type]
        : texts.types.other;
  const subType = receipt.subType?.trim();
  return subType ? `${base} · ${subType}` : base;
}

export function receiptView(
  receipt: Receipt,
  texts: ReceiptTexts,
  locale: AppLocale,
  reading: ReceiptReading = paymentsReading,
): ReceiptView {
  const id = shortId(receipt._id);
  const dateTime = receiptDateTime(receipt.date);
  const tone = receiptTone(receipt.status);
  const party = (which: "sender" | "receiver") =>
    partyText(receipt[which], {
      rule: reading.parties,
      companyName: texts.company,
      storedName: which === "sender" ? receipt.senderName : receipt.receiverName,
    });
  const rows: ReceiptRow[] = [
    { label: texts.receiptId, value: id },
    { label: texts.dateTime, value: dateTime },
    { label: texts.gateway, value: receipt.gateway?.trim() || receipt.method?.trim() || "—" },
    { label: texts.type, value: typeLabel(receipt, texts, reading) },
  ];
  const paidAsset = receipt.paidAsset?.trim();
  if (paidAsset) {
    rows.push({
      label: texts.paidAsset,
      value: reading.labels === "raw" ? paidAsset : texts.paidAssetLabel(paidAsset),
    });
  }
  const asset = assetTitle(receipt.assest);
  if (reading.showAsset && asset !== "") rows.push({ label: texts.asset, value: asset });
  const duration = receipt.duration;
  if (typeof duration === "number" && Number.isFinite(duration)) {
    const days = reading.duration === "stored" ? duration : durationDays(duration);
    rows.push({ label: texts.duration, value: `${days} ${texts.days}` });
  }
  const moneyIn = isMoneyIn(receipt);
  return {
    shortId: id,
    moneyIn,
    amount: formatMoney(receipt.value, locale, "").trimEnd(),
    money: formatMoney(receipt.value, locale, texts.currency),
    dateTime,
    tone,
    statusLabel: texts.statuses[tone],
    printedStatus: reading.printedStatus === "raw" ? receipt.status : texts.statuses[tone],
    direction: moneyIn ? texts.paymentIn : texts.paymentOut,
    sender: party("sender"),
    receiver: party("receiver"),
    rows,
    note: receipt.note?.trim() ?? "",
  };
}
