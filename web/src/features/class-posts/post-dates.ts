/** A post's date: short month, day, hour and two-digit minute on a 12-hour clock. */
export function postDate(instant: number, locale: string): string {
  return new Intl.DateTimeFormat(locale, {
    month: "short",
    day: "numeric",
    hour: "numeric",
    minute: "2-digit",
    hour12: true,
  }).format(new Date(instant));
}

export type Age = { unit: "now" } | { unit: "minutes" | "hours" | "days"; count: number };

/** How long ago a comment was written: now, minutes, hours, then days. */
export function ageOf(instant: number, now: number): Age {
  const minutes = Math.floor((now - instant) / 60_000);
  if (minutes < 1) return { unit: "now" };
  if (minutes < 60) return { unit: "minutes", count: minutes };
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return { unit: "hours", count: hours };
  return { unit: "days", count: Math.floor(hours / 24) };
}
