import type { StatItem } from "@/components/list";

/** The figures the dashboard knows, in the order it holds them until the server answers. */
export const dashboardStatKeys = [
  "enrolled_students",
  "total_classes",
  "sesssions",
  "absences",
  "revenue",
  "outstanding_payments",
] as const;

/** Money the school takes from students: shown only to schools that take it, and behind the PIN. */
const paymentKeys: ReadonlySet<string> = new Set(["revenue", "outstanding_payments"]);

export function isSensitiveStat(title: string): boolean {
  return paymentKeys.has(title);
}

/** Zero-valued tiles for before the first reply, and after a failed one. */
export const placeholderStats: StatItem[] = dashboardStatKeys.map((title, index) =>
  index < 2 ? { title, value: 0 } : { title, value: 0, subValue: 0 },
);

/** The tiles shown: the server's, in its order, less the payment figures when the school takes none. */
export function shownStats(items: readonly StatItem[], hasStudentPayments: boolean): StatItem[] {
  return hasStudentPayments ? [...items] : items.filter((item) => !paymentKeys.has(item.title));
}
