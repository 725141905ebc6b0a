export const paymentStatuses = ["paid", "unpaid", "debt", "notEnrolled"] as const;
export type PaymentStatus = (typeof paymentStatuses)[number];

/** The options whose label contains the search text, ignoring case, in their fixed order. */
export function matchingStatuses(
  search: string,
  labelOf: (status: PaymentStatus) => string,
): PaymentStatus[] {
  const needle = search.trim().toLocaleLowerCase();
  return paymentStatuses.filter((status) => labelOf(status).toLocaleLowerCase().includes(needle));
}
