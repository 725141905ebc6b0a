// @vitest-environment happy-dom
import type { Receipt } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { htmlDocument, styleRules } from "@/lib/printing";
import payments from "../../../messages/en/payments.json";
import { printedSchoolOf, receiptDocument } from "./receipt-document";
import { type ReceiptTexts, receiptView } from "./receipt-view";

const texts: ReceiptTexts = {
  ...payments.receipt,
  paymentIn: payments.printed.paymentIn,
  paymentOut: payments.printed.paymentOut,
  company: payments.gumbSarl,
  currency: "DA",
  schoolFallback: payments.printed.school,
  statuses: payments.statuses,
  types: payments.types,
  paidAssetLabel: (key) => key,
};

const receipt: Receipt = {
  _id: "a1b2c3d4e5f6a1b2c3d4e5f6",
  value: 4500,
  date: new Date(2026, 0, 12, 9, 30).getTime(),
  status: "pending",
  type: "vendor",
  gateway: "cib",
  sender: { name: "<b>Amina</b>", last: "Benali" },
  note: `</div><script>alert("x")</script>`,
};

function printed(change: Partial<Receipt> = {}, school = printedSchoolOf(null)): Document {
  const markup = htmlDocument(
    receiptDocument({
      view: receiptView({ ...receipt, ...change }, texts, "en"),
      school,
      schoolFallback: texts.schoolFallback,
      labels: texts,
      currency: "DA",
      logoUrl: "kelto://localhost/apple-touch-icon.png",
      fontFaces: styleRules(""),
      direction: "ltr",
      lang: "en",
    }),
  );
  return new DOMParser().parseFromString(markup, "text/html");
}

describe("the till receipt", () => {
  it("is titled by the short id and laid out on an 80 mm roll", () => {
    const document = printed();
    expect(document.title).toBe("Receipt #A1B2C3");
    const styles = Array.from(document.querySelectorAll("style"), (style) => style.textContent).join("\n");
    expect(styles).toContain("size: 80mm auto");
    expect(styles).toContain("width: 80mm");
  });

  it("prints the direction, the amount in its colour and the raw status in its pill", () => {
    const out = printed();
    expect(out.querySelector(".direction")?.textContent).toBe("Payment Out");
    expect(out.querySelector(".amount")?.className).toBe("amount out");
    expect(out.querySelector(".amount")?.textContent).toBe("4,500 DA");
    const pill = out.querySelector<HTMLElement>(".pill");
    expect(pill?.textContent).toBe("pending");
    expect(pill?.getAttribute("style")).toBe(
      "color: #f59e0b; background: #f59e0b22; border-color: #f59e0b44",
    );
    const paidIn = printed({ type: "broker", status: "success" });
    expect(paidIn.querySelector(".amount")?.className).toBe("amount in");
    expect(paidIn.querySelector(".pill")?.getAttribute("style")).toContain("#22c55e");
  });

  it("names the school from the account, and falls back to the word School", () => {
    const school = printedSchoolOf({
      _id: "school",
      name: "École El Fadjr",
      phone: "0555 00 11 22",
      location: { commune: "Bab Ezzouar", wilaya: "Alger" },
    });
    const lines = Array.from(printed({}, school).querySelectorAll("header div"), (line) => line.textContent);
    expect(lines).toEqual(["École El Fadjr", "Bab Ezzouar, Alger", "0555 00 11 22"]);
    expect(Array.from(printed().querySelectorAll("header div"), (line) => line.textContent)).toEqual([
      "School",
    ]);
  });

  it("writes names and notes as text, never as markup", () => {
    const document = printed();
    expect(document.querySelectorAll("script, b")).toHaveLength(0);
    expect(document.querySelector("[data-party=sender]")?.textContent).toBe("<b>Amina</b> Benali");
    expect(document.querySelector("[data-party=receiver]")?.textContent).toBe("GUMB SARL");
    expect(document.querySelector(".note")?.textContent).toBe(`Note</div><script>alert("x")</script>`);
  });
});
