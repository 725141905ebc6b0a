import { staffPaymentStatuses, staffRoles, staffSalaryTypes } from "@kelto/contract";
import type { CursorRequest } from "@/components/list";
import type { FilterChoice } from "@/components/profile";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";

const only = <Word extends string>(words: readonly Word[], chosen: readonly string[] | undefined): Word[] =>
  (chosen ?? []).filter((value): value is Word => (words as readonly string[]).includes(value));

/** One page's read: the keyword always; each of the three lists only when something is chosen in it. */
export function staffPageBody({ cursor, pageSize, search, filters }: CursorRequest<FilterChoice>) {
  const paymentStatus = only(staffPaymentStatuses, filters.paymentStatus);
  const salaryType = only(staffSalaryTypes, filters.salaryType);
  const role = only(staffRoles, filters.role);
  return {
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(paymentStatus.length > 0 ? { paymentStatus } : {}),
      ...(salaryType.length > 0 ? { salaryType } : {}),
      ...(role.length > 0 ? { role } : {}),
    },
  };
}

/** An amount in the page's number form and " DA"; a dash for none or 0. */
export function amountText(amount: number | null | undefined, locale: AppLocale, currency: string): string {
  return amount === undefined || amount === null || !Number.isFinite(amount) || amount === 0
    ? "—"
    : formatMoney(amount, locale, currency);
}
