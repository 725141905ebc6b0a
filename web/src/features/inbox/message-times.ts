import type { InboxMessage } from "./inbox-records";

const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

/** The date and time conventions of each locale of this page. */
export const dateLocales = { en: "en-GB", fr: "fr-FR", ar: "ar-DZ" } as const;

export function dateLocaleOf(locale: string): string {
  return dateLocales[locale as keyof typeof dateLocales] ?? dateLocales.en;
}

/** How old a last message is: whole minutes, hours or days up to a week, then its date. */
export type MessageAge =
  { unit: "now" } | { unit: "minutes" | "hours" | "days"; count: number } | { unit: "date" };

export function messageAge(createdAt: number, now: number): MessageAge {
  const elapsed = Math.max(0, now - createdAt);
  if (elapsed < minute) return { unit: "now" };
  if (elapsed < hour) return { unit: "minutes", count: Math.floor(elapsed / minute) };
  if (elapsed < day) return { unit: "hours", count: Math.floor(elapsed / hour) };
  if (elapsed < 7 * day) return { unit: "days", count: Math.floor(elapsed / day) };
  return { unit: "date" };
}

function sameDay(a: number, b: number): boolean {
  const first = new Date(a);
  const second = new Date(b);
  return (
    first.getFullYear() === second.getFullYear() &&
    first.getMonth() === second.getMonth() &&
    first.getDate() === second.getDate()
  );
}

function sameMinute(a: number, b: number): boolean {
  const first = new Date(a);
  const second = new Date(b);
  return (
    sameDay(a, b) && first.getHours() === second.getHours() && first.getMinutes() === second.getMinutes()
  );
}

/** A date line stands before the first message of each calendar day. */
export function startsDay(messages: readonly InboxMessage[], index: number): boolean {
  const message = messages[index];
  const before = messages[index - 1];
  if (message === undefined) return false;
  return before === undefined || !sameDay(before._creationTime, message._creationTime);
}

/** A message shows its time when it ends a run of one sender's messages within one minute. */
export function showsTime(messages: readonly InboxMessage[], index: number): boolean {
  const message = messages[index];
  const next = messages[index + 1];
  if (message === undefined) return false;
  return (
    next === undefined ||
    next.owner !== message.owner ||
    !sameMinute(next._creationTime, message._creationTime)
  );
}
