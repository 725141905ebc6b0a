import type { PaymentForm, PaymentItem, PaymentStudent, PlatformPack } from "@kelto/contract";
import {
  clampAmount,
  type FeeLine,
  feesMaximum,
  feesTotal,
  initialFeeLines,
  type ModesInput,
  modeOf,
  modesMaximum,
  previousDebt,
  roundMoney,
  standardPeriod,
  startDateFor,
} from "./arithmetic";

/** How the school charges its students: the wizard's form follows it. */
export type PaymentKind = "modes" | "elements" | "none";

/** One offer of a class: its debt, the standard price, or one of its packs. */
export type Offer = { key: string; kind: "debt" | "standard" | "pack"; period: number; price: number };

/** Everything the wizard holds before it sends a payment. Amounts are dinars; null: not a number yet. */
export interface PaymentDraft {
  student: PaymentStudent | null;
  item: PaymentItem | null;
  fresh: boolean;
  offerKey: string | null;
  itemsNumber: number | null;
  itemPrice: number | null;
  amount: number | null;
  startDate: number | null;
  feeLines: FeeLine[];
  pack: PlatformPack | null;
}

export function emptyDraft(now: number): PaymentDraft {
  return {
    student: null,
    item: null,
    fresh: true,
    offerKey: null,
    itemsNumber: 0,
    itemPrice: 0,
    amount: 0,
    startDate: now,
    feeLines: [],
    pack: null,
  };
}

/** The class's offers: its debt when there is one (not when starting afresh), then its packs or its price. */
export function offersOf(item: PaymentItem, fresh: boolean): Offer[] {
  const offers: Offer[] = [];
  const debt = previousDebt(item.relation);
  if (debt > 0 && !fresh) offers.push({ key: "debt", kind: "debt", period: 0, price: debt });
  const packs = (item.packs ?? []).filter(
    (pack) => Number.isFinite(pack.price) && Number.isFinite(pack.period),
  );
  if (packs.length > 0) {
    packs.forEach((pack, index) => {
      offers.push({ key: `pack-${index}`, kind: "pack", period: pack.period, price: roundMoney(pack.price) });
    });
  } else {
    offers.push({
      key: "standard",
      kind: "standard",
      period: standardPeriod(item),
      price: roundMoney(item.price ?? 0),
    });
  }
  return offers;
}

/** The figures of the modes form as `modesMaximum` and `modesDebt` take them. */
export function modesInput(draft: PaymentDraft): ModesInput {
  return {
    fresh: draft.fresh,
    previousDebt: previousDebt(draft.item?.relation),
    itemPrice: draft.itemPrice ?? 0,
    amount: draft.amount ?? 0,
    paysDebt: draft.offerKey === "debt",
  };
}

/** Takes an offer: it sets what is bought, its price and the amount paid now. */
export function withOffer(draft: PaymentDraft, offer: Offer): PaymentDraft {
  return {
    ...draft,
    offerKey: offer.key,
    itemsNumber: offer.period,
    itemPrice: offer.price,
    amount: offer.price,
  };
}

/** The first offer that buys something: the standard price, else the first pack. */
function defaultOffer(offers: Offer[]): Offer | undefined {
  return offers.find((offer) => offer.kind !== "debt");
}

/** Chooses a class: the modes form takes its standard offer, the fees form its fees. */
export function withItem(
  draft: PaymentDraft,
  item: PaymentItem | null,
  kind: PaymentKind,
  now: number,
): PaymentDraft {
  if (item === null) return { ...draft, item: null, offerKey: null, feeLines: [] };
  const fresh = item.relation === undefined || item.relation === null;
  const chosen: PaymentDraft = {
    ...draft,
    item,
    fresh,
    startDate: startDateFor(modeOf(item), fresh, item.relation, now),
  };
  if (kind === "elements") {
    const feeLines = initialFeeLines(item.fee ?? [], item.relation);
    return {
      ...chosen,
      offerKey: null,
      feeLines,
      amount: clampAmount(draft.amount ?? 0, feesLimit(item, feeLines)),
    };
  }
  const offer = defaultOffer(offersOf(item, fresh));
  return offer === undefined ? { ...chosen, offerKey: null } : withOffer(chosen, offer);
}

/** Switches between starting afresh and continuing; the start date and the offers follow. */
export function withFresh(draft: PaymentDraft, fresh: boolean, now: number): PaymentDraft {
  const item = draft.item;
  if (item === null) return { ...draft, fresh };
  let next: PaymentDraft = {
    ...draft,
    fresh,
    startDate: startDateFor(modeOf(item), fresh, item.relation, now),
  };
  const offers = offersOf(item, fresh);
  const kept = offers.find((offer) => offer.key === draft.offerKey);
  if (kept === undefined) {
    const offer = defaultOffer(offers);
    if (offer !== undefined) next = withOffer(next, offer);
  }
  return { ...next, amount: clampAmount(next.amount ?? 0, modesMaximum(modesInput(next))) };
}

function feesLimit(item: PaymentItem, lines: FeeLine[]): number {
  return feesMaximum(feesTotal(lines), item.relation?.amount ?? 0);
}

/** Changes the fees (a choice or a price); the amount is held to what they leave unpaid. */
export function withFeeLines(draft: PaymentDraft, feeLines: FeeLine[]): PaymentDraft {
  if (draft.item === null) return { ...draft, feeLines };
  const amount = draft.amount === null ? null : clampAmount(draft.amount, feesLimit(draft.item, feeLines));
  return { ...draft, feeLines, amount };
}

/** The most that may be paid now on the form the school uses. */
export function maximumOf(draft: PaymentDraft, kind: PaymentKind): number {
  if (draft.item === null) return 0;
  if (kind === "elements") return feesLimit(draft.item, draft.feeLines);
  return modesMaximum(modesInput(draft));
}

/** Whether "Submit Payment" may be pressed (sending aside). */
export function canSubmit(draft: PaymentDraft, kind: PaymentKind): boolean {
  if (draft.student === null) return false;
  if (draft.pack !== null) {
    if (kind === "elements" && draft.pack.type !== "premium") return false;
    if (kind === "modes" && draft.pack.type === "free") return false;
    if (draft.item === null) return true;
  }
  if (draft.item === null) return false;
  if (draft.amount === null || draft.amount < 0 || draft.startDate === null) return false;
  if (kind === "elements") return draft.feeLines.some((line) => line.selected);
  return draft.itemsNumber !== null && draft.itemPrice !== null;
}

/** A modes payment must buy something or pay something. */
export function buysNothing(draft: PaymentDraft, kind: PaymentKind): boolean {
  return kind === "modes" && draft.item !== null && (draft.itemsNumber ?? 0) <= 0 && (draft.amount ?? 0) <= 0;
}

/**
 * The request for the draft. A debt payment buys nothing: it is sent as a continued payment with no
 * items and no price, so the platform counts the amount toward the debt and adds nothing to it.
 */
export function paymentBody(
  draft: PaymentDraft,
  kind: PaymentKind,
  itemType: "classroom" | "group",
): PaymentForm {
  const item = draft.item;
  const paysDebt = kind === "modes" && draft.offerKey === "debt";
  const amount = item === null ? 0 : clampAmount(draft.amount ?? 0, maximumOf(draft, kind));
  return {
    isFreshPayment: paysDebt ? false : draft.fresh,
    itemId: item?._id ?? "",
    itemType,
    studentId: draft.student?._id ?? "",
    selectedFees:
      kind === "elements" && item !== null
        ? draft.feeLines
            .filter((line) => line.selected)
            .map((line) => ({
              _id: line.fee._id,
              title: line.fee.title,
              type: line.fee.type,
              price: roundMoney(line.price),
              deadLine: line.fee.deadLine ?? null,
            }))
        : [],
    amount,
    offerId: draft.pack?._id ?? null,
    startDate: draft.startDate === null ? null : Math.round(draft.startDate),
    itemsNumber:
      kind === "modes" && item !== null && !paysDebt ? Math.max(0, Math.round(draft.itemsNumber ?? 0)) : 0,
    itemPrice:
      kind === "modes" && item !== null && !paysDebt ? Math.max(0, roundMoney(draft.itemPrice ?? 0)) : 0,
  };
}
