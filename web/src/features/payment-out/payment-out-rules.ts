import type {
  PaymentOutCategory,
  PaymentOutData,
  PaymentOutUser,
  SalaryCalculation,
  SalaryStats,
} from "@kelto/contract";

/** Dinars to the centime, so that sums shown and sent carry no binary dust. */
export function roundMoney(amount: number): number {
  return Math.round(amount * 100) / 100;
}

/** An amount box's text as a number of dinars to the centime; null when empty or not a number. */
export function parseAmount(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  const value = Number(trimmed);
  return Number.isFinite(value) ? roundMoney(value) : null;
}

/** An amount as its box shows it: plain digits, a dot and at most two decimals. */
export function amountText(amount: number): string {
  return String(roundMoney(amount));
}

/** What a calculation says is due for the period: the salary earned and the balance carried. */
export function salaryDue(calculation: Pick<SalaryCalculation, "amount" | "debt">): number {
  return roundMoney(calculation.amount + calculation.debt);
}

/**
 * What the school owes the teacher once `paid` is paid: in debt mode the balance less the payment,
 * otherwise the period's salary and the balance less the payment.
 */
export function newDebt(
  calculation: Pick<SalaryCalculation, "amount" | "debt">,
  debtMode: boolean,
  paid: number,
) {
  return roundMoney((debtMode ? calculation.debt : salaryDue(calculation)) - paid);
}

export type ContractKind = "fixed" | "share" | "bySession" | "byHour";

/** Which contract a calculation is for, told by the keys of its figures. */
export function contractKind(stats: SalaryStats | undefined): ContractKind | null {
  if (stats === undefined) return null;
  if ("months" in stats) return "fixed";
  if ("totalRevenue" in stats) return "share";
  if ("totalSessions" in stats) return "bySession";
  if ("totalHours" in stats) return "byHour";
  return null;
}

/** A day box's text ("2026-03-01") as local midnight, or at 23:59:59.999 local time for `endOfDay`. */
export function dayTime(day: string, endOfDay = false): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (match === null) return null;
  const [year, month, date] = [Number(match[1]), Number(match[2]) - 1, Number(match[3])];
  const moment = endOfDay ? new Date(year, month, date, 23, 59, 59, 999) : new Date(year, month, date);
  return moment.getMonth() === month && moment.getDate() === date ? moment.getTime() : null;
}

const twoDigits = (value: number) => String(value).padStart(2, "0");

/** A local instant as a day box reads it. */
export function dayText(instant: number): string {
  const moment = new Date(instant);
  return `${moment.getFullYear()}-${twoDigits(moment.getMonth() + 1)}-${twoDigits(moment.getDate())}`;
}

/** A local instant as a date-and-time box reads it, to the minute. */
export function minuteText(instant: number): string {
  const moment = new Date(instant);
  return `${dayText(instant)}T${twoDigits(moment.getHours())}:${twoDigits(moment.getMinutes())}`;
}

/** A date-and-time box's text as local epoch milliseconds; null when it is not a date. */
export function minuteTime(text: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$/.exec(text);
  if (match === null) return null;
  const day = dayTime(`${match[1]}-${match[2]}-${match[3]}`);
  const [hours, minutes] = [Number(match[4]), Number(match[5])];
  if (day === null || hours > 23 || minutes > 59) return null;
  return new Date(day).setHours(hours, minutes, 0, 0);
}

/** The first and last day of the month of `now`. */
export function currentMonth(now: number): { start: string; end: string } {
  const moment = new Date(now);
  return {
    start: dayText(new Date(moment.getFullYear(), moment.getMonth(), 1).getTime()),
    end: dayText(new Date(moment.getFullYear(), moment.getMonth() + 1, 0).getTime()),
  };
}

export function fullNameOf(user: Pick<PaymentOutUser, "name" | "last"> | null | undefined): string {
  return `${user?.name ?? ""} ${user?.last ?? ""}`.trim();
}

/** Who a user is: their `userType`, else the older `type`. */
export function userTypeOf(user: PaymentOutUser): string | undefined {
  return user.userType ?? user.type;
}

export interface PaymentOutForm {
  category: PaymentOutCategory;
  /** "Receiver is a registered user". */
  registered: boolean;
  chosen: PaymentOutUser | null;
  receiverText: string;
  title: string;
  amount: string;
  date: string;
  note: string;
}

export type FormRule = "category" | "receiver" | "title" | "amount" | "date";

/** The rules the form breaks, in the order of its fields. */
export function brokenRules(form: PaymentOutForm): FormRule[] {
  const broken: FormRule[] = [];
  if (form.registered ? form.chosen === null : form.receiverText.trim() === "") broken.push("receiver");
  if (form.title.trim() === "") broken.push("title");
  const amount = parseAmount(form.amount);
  if (amount === null || amount < 0.01) broken.push("amount");
  if (minuteTime(form.date) === null) broken.push("date");
  return broken;
}

/** Whether a salary is being paid to a teacher, which is when the page works it out. */
export function paysTeacherSalary(form: Pick<PaymentOutForm, "registered" | "chosen" | "category">): boolean {
  return (
    form.registered &&
    form.chosen !== null &&
    userTypeOf(form.chosen) === "teacher" &&
    form.category === "salary"
  );
}

/**
 * The request's `paymentOutData`, or null while a rule fails. A salary to a teacher with a
 * calculation carries the teacher's new balance; every other payment carries none.
 */
export function paymentOutBody(
  form: PaymentOutForm,
  calculation: { result: Pick<SalaryCalculation, "amount" | "debt">; debtMode: boolean } | null,
): PaymentOutData | null {
  if (brokenRules(form).length > 0) return null;
  const amount = parseAmount(form.amount) as number;
  const date = minuteTime(form.date) as number;
  const note = form.note.trim() === "" ? {} : { note: form.note };
  const common = { title: form.title, category: form.category, amount, ...note, date };
  if (!form.registered || form.chosen === null) return { ...common, receiver: form.receiverText };
  const withDebt =
    paysTeacherSalary(form) && calculation !== null
      ? { newDebt: newDebt(calculation.result, calculation.debtMode, amount) }
      : {};
  return {
    ...common,
    isUser: true,
    receiverId: form.chosen._id,
    receiverType: userTypeOf(form.chosen) ?? "staff",
    ...withDebt,
  };
}
