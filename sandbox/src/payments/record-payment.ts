import type { PaymentForm } from "@kelto/contract";
import { and, eq } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { debtOf, roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { enrolments, type PersonRow, receipts } from "../database/schema";
import type { PaymentText } from "./payment-texts";
import { type PaymentSetting, type PaymentUnit, studentStanding, unitFees } from "./payment-units";
import { packAllowed, platformPacks } from "./platform-packs";

const day = 86_400_000;
/** The operating company of the platform, which sells its packs. */
const platformCompany = "GUMB SARL";
const month = 30 * day;

type ReceiptRow = typeof receipts.$inferSelect;

/** What a payment comes to: the receipts written, or why nothing was. */
export type PaymentOutcome = { receipts: ReceiptRow[] } | { refused: PaymentText };

interface Payer {
  student: PersonRow;
  schoolName: string;
}

/** The enrolment's new terms and the money paid for it now, or a refusal. */
type Charge =
  | {
      terms: {
        totalPrice: number;
        itemsNumber: number;
        selectedFees: { feeId: string; price: number }[];
        startDate: number;
        endDate: number | null;
      };
      amount: number;
      duration: number | null;
    }
  | { refused: PaymentText };

/**
 * Modes: a fresh payment starts a new period and leaves the old balance behind; a continued one adds
 * what is bought now to what the student owes. Either way the amount may not exceed what is owed.
 */
function modesCharge(
  form: PaymentForm,
  unit: PaymentUnit,
  standing: ReturnType<typeof studentStanding>,
  now: number,
): Charge {
  if (unit.mode === null || unit.mode === "elements") return { refused: "unitNotPriced" };
  if (form.itemsNumber <= 0 && form.amount <= 0) return { refused: "nothingBought" };
  const monthly = unit.mode === "monthly";
  const previous = standing?.enrolled.terms;
  const paid = standing?.paid ?? 0;
  const fresh = form.isFreshPayment || previous === undefined;
  const owedBefore = fresh ? 0 : debtOf(previous.totalPrice, paid);
  if (form.amount > roundMoney(form.itemPrice + owedBefore)) return { refused: "amountTooHigh" };
  const bought = monthly ? form.itemsNumber * month : 0;
  if (fresh) {
    const startDate = form.startDate ?? now;
    return {
      terms: {
        totalPrice: roundMoney(paid + form.itemPrice),
        itemsNumber: form.itemsNumber,
        selectedFees: [],
        startDate,
        endDate: monthly ? startDate + bought : null,
      },
      amount: form.amount,
      duration: monthly ? form.itemsNumber * 30 : null,
    };
  }
  const periodStart = form.startDate ?? previous.endDate ?? now;
  return {
    terms: {
      totalPrice: roundMoney(previous.totalPrice + form.itemPrice),
      itemsNumber: previous.itemsNumber + form.itemsNumber,
      selectedFees: [],
      startDate: previous.startDate,
      endDate: monthly ? (form.itemsNumber > 0 ? periodStart + bought : previous.endDate) : previous.endDate,
    },
    amount: form.amount,
    duration: monthly && form.itemsNumber > 0 ? form.itemsNumber * 30 : null,
  };
}

/** Fees: the chosen fees at their agreed prices become what the student takes on. */
function feesCharge(
  db: Queries,
  setting: PaymentSetting,
  form: PaymentForm,
  unit: PaymentUnit,
  standing: ReturnType<typeof studentStanding>,
  now: number,
): Charge {
  if (form.selectedFees.length === 0) return { refused: "noFeeChosen" };
  const offered = new Set(unitFees(db, setting, unit.id).map((fee) => fee.id));
  if (form.selectedFees.some((fee) => !offered.has(fee._id))) return { refused: "feeUnknown" };
  const totalPrice = roundMoney(form.selectedFees.reduce((sum, fee) => sum + fee.price, 0));
  const paid = standing?.paid ?? 0;
  if (form.amount > debtOf(totalPrice, paid)) return { refused: "amountTooHigh" };
  const previous = standing?.enrolled.terms;
  return {
    terms: {
      totalPrice,
      itemsNumber: 0,
      selectedFees: form.selectedFees.map((fee) => ({ feeId: fee._id, price: fee.price })),
      startDate: previous?.startDate ?? form.startDate ?? now,
      endDate: previous?.endDate ?? null,
    },
    amount: form.amount,
    duration: null,
  };
}

function payerName(student: PersonRow): string {
  return `${student.name} ${student.last}`.trim();
}

/**
 * Records one payment in one transaction: the enrolment's new terms and a receipt for the money in,
 * and a receipt for the platform pack when one is bought. A school without student payments only
 * enrols the student.
 */
export function recordPayment(
  db: Queries,
  setting: PaymentSetting,
  form: PaymentForm,
  payer: Payer,
  unit: PaymentUnit | undefined,
): PaymentOutcome {
  const now = setting.now;
  const pack =
    form.offerId === null ? undefined : platformPacks.find((candidate) => candidate._id === form.offerId);
  if (form.offerId !== null && (pack === undefined || !packAllowed(pack, setting.charges)))
    return { refused: "packNotOffered" };
  if (unit === undefined && pack === undefined) return { refused: "nothingToPay" };

  const written: ReceiptRow[] = [];
  if (unit !== undefined) {
    const standing = studentStanding(db, setting, payer.student.id, unit.id);
    const owner =
      setting.structure === "grouped"
        ? { groupId: unit.id, classroomId: null }
        : { classroomId: unit.id, groupId: null };
    const charge: Charge =
      setting.charges === "none"
        ? {
            terms: standing?.enrolled.terms ?? {
              totalPrice: 0,
              itemsNumber: 0,
              selectedFees: [],
              startDate: form.startDate ?? now,
              endDate: null,
            },
            amount: 0,
            duration: null,
          }
        : setting.charges === "elements"
          ? feesCharge(db, setting, form, unit, standing, now)
          : modesCharge(form, unit, standing, now);
    if ("refused" in charge) return charge;
    let enrolmentId = standing?.enrolled.enrolmentId;
    if (enrolmentId === undefined) {
      enrolmentId = newId();
      db.insert(enrolments)
        .values({
          id: enrolmentId,
          schoolId: setting.schoolId,
          studentId: payer.student.id,
          ...owner,
          ...charge.terms,
          createdAt: now,
        })
        .run();
    } else {
      db.update(enrolments)
        .set(charge.terms)
        .where(and(eq(enrolments.id, enrolmentId), eq(enrolments.schoolId, setting.schoolId)))
        .run();
    }
    if (charge.amount > 0) {
      const row: ReceiptRow = {
        id: newId(),
        schoolId: setting.schoolId,
        type: "broker",
        subType: null,
        category: null,
        title: unit.title,
        value: roundMoney(charge.amount),
        date: now,
        status: "success",
        gateway: "cash",
        senderId: payer.student.id,
        senderName: payerName(payer.student),
        receiverId: null,
        receiverName: payer.schoolName,
        enrolmentId,
        paidAsset: null,
        duration: charge.duration,
        note: null,
        createdAt: now,
      };
      db.insert(receipts).values(row).run();
      written.push(row);
    }
  }

  if (pack !== undefined) {
    // The school buys the pack from the platform for the student; the platform is the receiver.
    const row: ReceiptRow = {
      id: newId(),
      schoolId: setting.schoolId,
      type: "vendor",
      subType: pack.type,
      category: null,
      title: pack.title,
      value: pack.price,
      date: now,
      status: "success",
      gateway: "cash",
      senderId: payer.student.id,
      senderName: payerName(payer.student),
      receiverId: null,
      receiverName: platformCompany,
      enrolmentId: null,
      paidAsset: null,
      duration: pack.duration * 30,
      note: null,
      createdAt: now,
    };
    db.insert(receipts).values(row).run();
    written.push(row);
  }
  return { receipts: written };
}
