// The date box speaks "YYYY-MM-DD" of the local day; the form keeps epoch milliseconds.

const two = (value: number) => String(value).padStart(2, "0");

export function toDateText(instant: number | null | undefined): string {
  if (typeof instant !== "number" || !Number.isFinite(instant)) return "";
  const date = new Date(instant);
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

/** The local midnight of a "YYYY-MM-DD" text, or null for an empty or impossible date. */
export function fromDateText(text: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (match === null) return null;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(year, month - 1, day);
  return date.getFullYear() === year && date.getMonth() === month - 1 && date.getDate() === day
    ? date.getTime()
    : null;
}
