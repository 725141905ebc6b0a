import type { PaymentItem, PaymentStudent, PlatformPack } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import {
  buysNothing,
  canSubmit,
  emptyDraft,
  offersOf,
  type PaymentDraft,
  paymentBody,
  withFeeLines,
  withFresh,
  withItem,
  withOffer,
} from "./payment-draft";

const now = 1_700_000_000_000;
const student: PaymentStudent = { _id: "s1", name: "Amina", last: "Bensalem" };
// Took on 5000, paid 3000: owes 2000. The class costs 2000 a month, or 5500 for three months.
const owing: PaymentItem = {
  _id: "c1",
  title: "Maths",
  mode: "monthly",
  price: 2000,
  perDuration: 1,
  packs: [
    { period: 1, price: 2000 },
    { period: 3, price: 5500 },
  ],
  relation: {
    totalPrice: 5000,
    amount: 3000,
    startDate: now - 40 * 86_400_000,
    endDate: now - 10 * 86_400_000,
  },
  paymentStatus: { status: "debt", remaining: 0 },
};
const pack = (type: PlatformPack["type"]): PlatformPack => ({
  _id: `p-${type}`,
  type,
  title: type,
  duration: 1,
  price: 300,
  isPrivate: false,
});

const chosen = (item: PaymentItem, kind: "modes" | "elements" = "modes"): PaymentDraft =>
  withItem({ ...emptyDraft(now), student }, item, kind, now);

describe("the modes form", () => {
  it("continues an enrolment by default, offering its debt first, and takes the first price", () => {
    const draft = chosen(owing);
    expect(draft.fresh).toBe(false);
    expect(offersOf(owing, false).map((offer) => [offer.kind, offer.period, offer.price])).toEqual([
      ["debt", 0, 2000],
      ["pack", 1, 2000],
      ["pack", 3, 5500],
    ]);
    expect([draft.offerKey, draft.itemsNumber, draft.itemPrice, draft.amount]).toEqual([
      "pack-0",
      1,
      2000,
      2000,
    ]);
    // A monthly period continues from where the last one ended.
    expect(draft.startDate).toBe(owing.relation?.endDate);
  });

  it("sends a debt payment as buying nothing, so the platform does not count the debt twice", () => {
    const debt = offersOf(owing, false)[0];
    if (debt === undefined) throw new Error("no debt offer");
    const body = paymentBody({ ...withOffer(chosen(owing), debt), amount: 5000 }, "modes", "classroom");
    expect(body).toMatchObject({
      isFreshPayment: false,
      itemsNumber: 0,
      itemPrice: 0,
      amount: 2000,
      itemId: "c1",
    });
  });

  it("drops the debt offer when starting afresh and holds the amount to the new maximum", () => {
    const debt = offersOf(owing, false)[0];
    if (debt === undefined) throw new Error("no debt offer");
    const fresh = withFresh({ ...withOffer(chosen(owing), debt), amount: 2000 }, true, now);
    expect(fresh.offerKey).toBe("pack-0");
    expect(fresh.startDate).toBe(now);
    expect(offersOf(owing, true).some((offer) => offer.kind === "debt")).toBe(false);
    const body = paymentBody({ ...fresh, itemPrice: 1500, amount: 1800 }, "modes", "classroom");
    expect(body).toMatchObject({ isFreshPayment: true, itemsNumber: 1, itemPrice: 1500, amount: 1500 });
  });

  it("starts a class without a relation afresh, with its price as the one offer", () => {
    const plain = {
      ...owing,
      packs: [],
      relation: undefined,
      mode: "sessional",
      perSessions: 8,
      perDuration: 0,
    };
    const draft = chosen(plain);
    expect(draft.fresh).toBe(true);
    expect([draft.offerKey, draft.itemsNumber, draft.itemPrice]).toEqual(["standard", 8, 2000]);
  });

  it.each<[string, Partial<PaymentDraft>, boolean]>([
    ["a class with its offer", {}, true],
    ["no student", { student: null }, false],
    ["an amount that is not a number", { amount: null }, false],
    ["no start date", { startDate: null }, false],
    ["no class and no pack", { item: null }, false],
    ["only a pack", { item: null, pack: pack("basic") }, true],
    ["a free pack", { pack: pack("free") }, false],
  ])("submit with %s: %s", (_, change, enabled) => {
    expect(canSubmit({ ...chosen(owing), ...change }, "modes")).toBe(enabled);
  });

  it("refuses a payment with no count and no amount, and sends a pack alone without a class", () => {
    expect(buysNothing({ ...chosen(owing), itemsNumber: 0, amount: 0 }, "modes")).toBe(true);
    expect(buysNothing({ ...chosen(owing), itemsNumber: 0, amount: 100 }, "modes")).toBe(false);
    const body = paymentBody({ ...emptyDraft(now), student, pack: pack("premium") }, "modes", "classroom");
    expect(body).toMatchObject({ itemId: "", offerId: "p-premium", amount: 0, itemsNumber: 0, itemPrice: 0 });
  });
});

describe("the fees form", () => {
  const withFees: PaymentItem = {
    _id: "g1",
    title: "4AM",
    mode: "elements",
    fee: [
      { _id: "f1", title: "Tuition", type: "required", price: 1000 },
      { _id: "f2", title: "Trip", type: "optional", price: 500 },
    ],
  };

  it("keeps and re-clamps the amount as fees change, and needs a chosen fee and a premium pack", () => {
    const draft = { ...chosen(withFees, "elements"), amount: 900 };
    expect(draft.feeLines.map((line) => line.selected)).toEqual([true, false]);
    const cheaper = withFeeLines(draft, [
      { ...(draft.feeLines[0] as (typeof draft.feeLines)[0]), price: 600 },
    ]);
    expect(cheaper.amount).toBe(600);
    expect(canSubmit(draft, "elements")).toBe(true);
    const none = withFeeLines(
      draft,
      draft.feeLines.map((line) => ({ ...line, selected: false })),
    );
    expect(none.amount).toBe(0);
    expect(canSubmit(none, "elements")).toBe(false);
    expect(canSubmit({ ...draft, pack: pack("basic") }, "elements")).toBe(false);
    expect(canSubmit({ ...draft, pack: pack("premium") }, "elements")).toBe(true);
    expect(paymentBody(draft, "elements", "group").selectedFees).toEqual([
      { _id: "f1", title: "Tuition", type: "required", price: 1000, deadLine: null },
    ]);
  });
});
