import type { Receipt } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import payments from "../../../messages/en/payments.json";
import { historyReading, type ReceiptTexts, receiptView } from "./receipt-view";

const texts: ReceiptTexts = {
  ...payments.receipt,
  paymentIn: payments.printed.paymentIn,
  paymentOut: payments.printed.paymentOut,
  company: payments.gumbSarl,
  currency: "DA",
  schoolFallback: payments.printed.school,
  statuses: payments.statuses,
  types: payments.types,
  paidAssetLabel: (key) => (payments.paidAssets as Record<string, string>)[key] ?? key,
};

const base: Receipt = {
  _id: "6650fa12bc34de56fa78bc90",
  value: 12500,
  // Dates travel as local time.
  date: new Date(2026, 2, 5, 14, 5).getTime(),
  status: "success",
  type: "broker",
  gateway: "cash",
  sender: { _id: "s1", name: "Amina", last: "Benali" },
  receiver: "École El Fadjr",
};

const rowsOf = (receipt: Receipt, reading = undefined as typeof historyReading | undefined) =>
  Object.fromEntries(receiptView(receipt, texts, "en", reading).rows.map((row) => [row.label, row.value]));

describe("a receipt as the payments page reads it", () => {
  it("shows the short id, the British date with an American clock and the amount", () => {
    const view = receiptView(base, texts, "en");
    expect(view).toMatchObject({
      shortId: "#6650FA",
      dateTime: "05 Mar 2026, 02:05 PM",
      money: "12,500 DA",
      amount: "12,500",
      moneyIn: true,
      direction: "Payment In",
      statusLabel: "Successful",
      printedStatus: "success",
      sender: "Amina Benali",
      receiver: "École El Fadjr",
    });
    expect(rowsOf(base)).toEqual({
      "Receipt ID": "#6650FA",
      "Date & Time": "05 Mar 2026, 02:05 PM",
      Gateway: "cash",
      Type: "Exchange",
    });
  });

  it.each([
    ["a missing party", undefined, "GUMB SARL"],
    ["an empty record", { name: "", last: " " }, "GUMB SARL"],
    ["a name holding the company in any case", "Gumb Sarl Algérie", "GUMB SARL"],
    ["a record the platform could not resolve", { name: "undefined", last: "undefined" }, "GUMB SARL"],
    ["a padded name", "  Sonelgaz ", "Sonelgaz"],
  ])("puts the company in for %s", (_case, sender, shown) => {
    expect(receiptView({ ...base, sender }, texts, "en").sender).toBe(shown);
  });

  it.each([
    [2_592_000_000, "30 days"],
    [30, "30 days"],
    [10_000, "10000 days"],
  ])("reads a duration of %d as %s", (duration, shown) => {
    expect(rowsOf({ ...base, duration }).Duration).toBe(shown);
  });

  it("labels a pack with its sub type, what it paid for and the asset bought", () => {
    const pack: Receipt = {
      ...base,
      type: "vendor",
      subType: "premium",
      paidAsset: "packPayment",
      assest: { title: "Premium" },
      status: "weird",
    };
    const view = receiptView(pack, texts, "en");
    expect(view).toMatchObject({
      moneyIn: false,
      direction: "Payment Out",
      tone: "failed",
      statusLabel: "Failed",
    });
    expect(rowsOf(pack)).toMatchObject({
      Type: "KELTO Pack · premium",
      "Paid Asset": "Pack payment",
      Asset: "Premium",
    });
    // Money out of another kind is not a pack.
    expect(rowsOf({ ...base, type: "payout", paidAsset: "salaryRun" })).toMatchObject({
      Type: "Payment Out",
      "Paid Asset": "salaryRun",
    });
  });

  it("shows a date it cannot read as a dash, and no float dust in amounts", () => {
    const view = receiptView({ ...base, date: "not a date", value: 0.1 + 0.2 }, texts, "en");
    expect(view.dateTime).toBe("—");
    expect(view.money).toBe("0.3 DA");
  });
});

describe("a receipt as a profile's payment history reads it", () => {
  it("keeps the platform's words, the stored names and the stored duration", () => {
    const receipt: Receipt = {
      ...base,
      type: "vendor",
      paidAsset: "packPayment",
      assest: "Premium",
      duration: 2_592_000_000,
      gateway: null,
      method: "edahabia",
      sender: "6650fa12bc34de56fa78bc91",
      senderName: "Yacine Haddad",
      receiver: null,
      status: "pending",
    };
    const view = receiptView(receipt, texts, "en", historyReading);
    expect(view).toMatchObject({ sender: "Yacine Haddad", receiver: "—", printedStatus: "Pending" });
    expect(rowsOf(receipt, historyReading)).toEqual({
      "Receipt ID": "#6650FA",
      "Date & Time": "05 Mar 2026, 02:05 PM",
      Gateway: "edahabia",
      Type: "vendor",
      "Paid Asset": "packPayment",
      Duration: "2592000000 days",
    });
  });
});
