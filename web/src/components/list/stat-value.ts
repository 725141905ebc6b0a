/** One statistic as list endpoints send it in `payload.stats`. */
export interface StatItem {
  title: string;
  value: number | string;
  valueType?: StatValueType;
  subValue?: number;
  subValueType?: StatValueType;
}

export type StatValueType = "none" | "currency" | "percentage";

export const maskedFigure = "••••";

export interface FigureText {
  /** Digit grouping of the system's number format. */
  formatNumber(value: number): string;
  /** The currency word, after a blank. */
  currency: string;
}

/** A figure with its unit: "1,250 DA", "12%", "40". A value that is not a number shows as a dash. */
export function figureText(
  value: number | string,
  type: StatValueType | undefined,
  text: FigureText,
): string {
  const number = typeof value === "number" ? value : Number(value);
  if (!Number.isFinite(number) || (typeof value === "string" && value.trim() === "")) return "—";
  const digits = text.formatNumber(number);
  if (type === "currency") return `${digits} ${text.currency}`;
  if (type === "percentage") return `${digits}%`;
  return digits;
}

/** The change against the previous period: "+" before a rise or no change. */
export function trendText(subValue: number, type: StatValueType | undefined, text: FigureText): string {
  const figure = figureText(subValue, type, text);
  return subValue >= 0 ? `+${figure}` : figure;
}

/** What a hidden tile shows in place of its figure; a sum of money keeps its unit. */
export function maskedText(type: StatValueType | undefined, currency: string): string {
  return type === "currency" ? `${maskedFigure} ${currency}` : maskedFigure;
}

/**
 * A tile shows its figure unless it is sensitive and either the PIN lock is closed or the user hid it.
 */
export function isFigureVisible(tile: {
  sensitive: boolean;
  hasPin: boolean;
  isUnlocked: boolean;
  hiddenByUser: boolean;
}): boolean {
  if (!tile.sensitive) return true;
  return (!tile.hasPin || tile.isUnlocked) && !tile.hiddenByUser;
}

export const systemNumberFormat = new Intl.NumberFormat(undefined, { useGrouping: true });
