// @vitest-environment happy-dom
import type { Receipt } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { htmlDocument, styleRules } from "@/lib/printing";
import { type PaymentsDocumentTexts, paymentsDocument } from "./payments-document";

const texts: PaymentsDocumentTexts = {
  title: "Payment Dashboard",
  windowTitle: "Payments - 2 receipts",
  transactions: "Transaction(s)",
  schoolFallback: "School",
  platform: "Kelto Education Platform",
  company: "GUMB SARL",
  currency: "DA",
  columns: {
    transaction: "Transaction",
    dateTime: "Date & Time",
    from: "From",
    to: "To",
    amount: "Amount",
    gateway: "Gateway",
    status: "Status",
    details: "Details",
  },
};

const receipts: Receipt[] = [
  {
    _id: "abcdef0123456789abcdef01",
    value: 12500,
    date: new Date(2026, 2, 5, 9, 0).getTime(),
    status: "success",
    type: "broker",
    gateway: "cash",
    sender: { name: "Amina", last: "Benali" },
    receiver: "École El Fadjr",
  },
  {
    _id: "0123456789abcdef01234567",
    value: 2500,
    date: new Date(2026, 2, 6, 15, 30).getTime(),
    status: "failed",
    type: "vendor",
    subType: "premium",
    assest: { title: "<i>Premium</i>" },
    gateway: "cib",
    receiver: "gumb sarl",
  },
];

function printed(): Document {
  const markup = htmlDocument(
    paymentsDocument({
      receipts,
      texts,
      school: { name: "École El Fadjr", place: "Bab Ezzouar, Alger", phone: "0555 00 11 22" },
      locale: "en",
      now: new Date(2026, 2, 20, 12, 0).getTime(),
      logoUrl: "kelto://localhost/apple-touch-icon.png",
      fontFaces: styleRules(""),
    }),
  );
  return new DOMParser().parseFromString(markup, "text/html");
}

describe("the printed payments list", () => {
  it("heads an A4 landscape page with the school, the day and the count", () => {
    const document = printed();
    expect(document.title).toBe("Payments - 2 receipts");
    expect(document.querySelector("style:last-of-type")?.textContent).toContain(
      "size: A4 landscape; margin: 18mm 14mm",
    );
    expect(document.querySelector(".school")?.textContent).toBe("École El Fadjr");
    expect(Array.from(document.querySelectorAll(".meta div"), (line) => line.textContent)).toEqual([
      "Payment Dashboard",
      "20 Mar 2026",
      "2 Transaction(s)",
    ]);
  });

  it("prints one row per receipt with the company for a missing party and the raw status in colour", () => {
    const rows = Array.from(printed().querySelectorAll("tbody tr"), (row) =>
      Array.from(row.querySelectorAll("td"), (cell) => cell.textContent),
    );
    expect(rows).toEqual([
      [
        "#ABCDEF",
        "05 Mar 2026, 09:00 AM",
        "Amina Benali",
        "École El Fadjr",
        "12,500 DA",
        "cash",
        "success",
        "broker",
      ],
      [
        "#012345",
        "06 Mar 2026, 03:30 PM",
        "GUMB SARL",
        "GUMB SARL",
        "2,500 DA",
        "cib",
        "failed",
        "vendor · premium · <i>Premium</i>",
      ],
    ]);
    const status = printed().querySelectorAll("tbody tr td:nth-child(7)");
    expect(Array.from(status, (cell) => cell.getAttribute("style"))).toEqual([
      "color: #16a34a",
      "color: #dc2626",
    ]);
    expect(printed().querySelectorAll("i, script")).toHaveLength(0);
    expect(printed().querySelector("tfoot")?.textContent).toBe(
      "Kelto Education Platform - Payment Dashboard",
    );
  });
});
