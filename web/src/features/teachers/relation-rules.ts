import type { SalaryType } from "@kelto/contract";

/** The salary type chosen in the relation dialog; "none" clears the arrangement. */
export type SalaryChoice = SalaryType | "none";

/** What the amount box suggests for each arrangement. */
export function amountPlaceholder(choice: SalaryChoice): string {
  if (choice === "share") return "50";
  if (choice === "bySession" || choice === "byHour") return "1000";
  return "50000";
}

/**
 * The amount box's text once typed: never below 0, and for a share never above 100 (a typed 150
 * becomes 100). Text that is not a number stays as typed and is sent as no amount.
 */
export function heldAmount(text: string, choice: SalaryChoice): string {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return text;
  if (value < 0) return "0";
  if (choice === "share" && value > 100) return "100";
  return text;
}

/** The relation as it is saved: null for no type, and null for an empty or unreadable amount. */
export function relationData(choice: SalaryChoice, text: string) {
  const value = Number(text);
  const amount = text.trim() === "" || !Number.isFinite(value) ? null : Math.round(value * 100) / 100;
  return {
    salaryType: choice === "none" ? null : choice,
    salaryAmount: amount === null ? null : Math.max(0, choice === "share" ? Math.min(100, amount) : amount),
  };
}
