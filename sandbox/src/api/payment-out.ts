import type { PaymentOutUser } from "@kelto/contract";
import { and, desc, eq, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { roundMoney } from "../database/debts";
import { accounts, type PersonRow, people, receipts } from "../database/schema";
import type { Locale } from "../messages";
import type { Call, Reply } from "./context";
import { nameOrContactHolds } from "./person-search";
import {
  classroomRevenues,
  fixedSalary,
  hourSalary,
  salaryPaidIn,
  sessionSalary,
  sessionsTaught,
  shareSalary,
} from "./teacher-salary";
import { teacherOf, teacherTexts } from "./teachers";

const texts = {
  noArrangement: {
    en: "This teacher has no salary arrangement yet. Set one on the teacher's profile.",
    fr: "Cet enseignant n'a pas encore d'accord salarial. Définissez-le sur son profil.",
    ar: "ليس لهذا الأستاذ اتفاق راتب بعد. حدّده في ملفه الشخصي.",
  },
  receiverMissing: {
    en: "The receiver is not one of your school's people.",
    fr: "Le bénéficiaire ne fait pas partie des personnes de votre école.",
    ar: "المستفيد ليس من أشخاص مدرستك.",
  },
  created: {
    en: "Payment created successfully!",
    fr: "Paiement créé avec succès !",
    ar: "تم إنشاء الدفعة بنجاح!",
  },
} as const satisfies Record<string, Record<Locale, string>>;

function userOf(person: PersonRow): PaymentOutUser {
  return {
    _id: person.id,
    name: person.name,
    last: person.last,
    email: person.email,
    phone: person.phone,
    userType: person.kind,
  };
}

/** The school's present people whose name, username or contacts hold the keyword; or one of them by id. */
export function searchPaymentOutUser({
  body,
  context,
}: Call<"/payment/search-payment-out-user">): Reply<"/payment/search-payment-out-user"> {
  const { db, schoolId } = context;
  const present = and(eq(people.schoolId, schoolId), isNull(people.leftAt));
  if ("userId" in body) {
    const person = db
      .select()
      .from(people)
      .where(and(present, eq(people.id, body.userId)))
      .get();
    return { status: "success", payload: person === undefined ? [] : [userOf(person)] };
  }
  const found = db
    .select()
    .from(people)
    .where(and(present, nameOrContactHolds(body.keyword)))
    .orderBy(people.name, people.last)
    .limit(20)
    .all();
  return { status: "success", payload: found.map(userOf) };
}

/** A teacher's salary over a period from their arrangement, with the balance carried from before. */
export function calculateTeacherSalary({
  body,
  context,
}: Call<"/common/calculate-teacher-salary">): Reply<"/common/calculate-teacher-salary"> {
  const { db, schoolId } = context;
  const teacher = teacherOf(db, schoolId, body.teacherId, true);
  if (teacher === undefined) return { status: "error", message: teacherTexts.teacherMissing[context.locale] };
  const price = teacher.salaryAmount;
  if (teacher.salaryType === null || price === null)
    return { status: "error", message: texts.noArrangement[context.locale] };
  const period = { start: body.startDate, end: body.endDate };
  const now = context.now();
  const earned =
    teacher.salaryType === "fixed"
      ? fixedSalary(price, period)
      : teacher.salaryType === "share"
        ? shareSalary(price, classroomRevenues(db, schoolId, teacher.id, period))
        : teacher.salaryType === "bySession"
          ? sessionSalary(price, sessionsTaught(db, schoolId, teacher.id, period, now))
          : hourSalary(price, sessionsTaught(db, schoolId, teacher.id, period, now));
  return {
    status: "success",
    payload: {
      ...earned,
      debt: roundMoney(teacher.salaryDebt),
      paidBefore: salaryPaidIn(db, schoolId, teacher.id, period),
    },
  };
}

/**
 * Records money out as a receipt from the school. A teacher's salary paid after a calculation
 * carries what the school owes them afterwards, which becomes their balance.
 */
export function createPaymentOut({
  body,
  context,
}: Call<"/payment/create-payment-out">): Reply<"/payment/create-payment-out"> {
  const { paymentOutData: data } = body;
  const { schoolId } = context;
  return context.db.transaction((db) => {
    let receiver: PersonRow | undefined;
    if (data.isUser === true && data.receiverId !== undefined) {
      receiver = db
        .select()
        .from(people)
        .where(and(eq(people.id, data.receiverId), eq(people.schoolId, schoolId), isNull(people.leftAt)))
        .get();
      if (receiver === undefined) return { status: "error", message: texts.receiverMissing[context.locale] };
    }
    const school = db
      .select({ name: accounts.name })
      .from(accounts)
      .where(and(eq(accounts.schoolId, schoolId), eq(accounts.userType, "school")))
      .orderBy(desc(accounts.createdAt))
      .get();
    const id = newId();
    const note = data.note?.trim();
    db.insert(receipts)
      .values({
        id,
        schoolId,
        type: "payout",
        category: data.category,
        title: data.title.trim(),
        value: roundMoney(data.amount),
        date: data.date,
        status: "success",
        gateway: "cash",
        senderId: null,
        senderName: school?.name ?? "",
        receiverId: receiver?.id ?? null,
        receiverName:
          receiver === undefined ? (data.receiver ?? "").trim() : `${receiver.name} ${receiver.last}`.trim(),
        note: note === undefined || note === "" ? null : note,
        createdAt: context.now(),
      })
      .run();
    if (receiver?.kind === "teacher" && data.category === "salary" && data.newDebt !== undefined) {
      db.update(people)
        .set({ salaryDebt: roundMoney(data.newDebt) })
        .where(eq(people.id, receiver.id))
        .run();
    }
    return { status: "success", message: texts.created[context.locale], payload: { receiptId: id } };
  });
}
