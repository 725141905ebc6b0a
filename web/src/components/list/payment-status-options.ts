export const paymentStatuses = ["paid", "unpaid", "debt", "notEnrolled"] as const;
export type PaymentStatus = (typeof paymentStatuses)[number];
