import { longestMealMinutes, type MenuItem, type MenuItemData } from "@kelto/contract";
import type { MealType } from "./meal-types";

/** The menu item form as the user fills it. `day` is the chosen day, at any hour. */
export interface MenuForm {
  name: string;
  type: MealType;
  ingredients: string[];
  isPaid: boolean;
  price: number;
  classrooms: string[];
  isPeriodic: boolean;
  /** 0 Sunday to 6 Saturday. */
  dayOfWeek: number;
  day: number;
  startTime: string;
  endTime: string;
}

export function emptyForm(now: number): MenuForm {
  return {
    name: "",
    type: "lunch",
    ingredients: [],
    isPaid: false,
    price: 0,
    classrooms: [],
    isPeriodic: false,
    dayOfWeek: 1,
    day: now,
    startTime: "08:00",
    endTime: "09:00",
  };
}

const clock = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** Minutes since midnight of an "HH:mm" text, or undefined. */
export function minutesOf(time: string): number | undefined {
  const match = clock.exec(time);
  return match === null ? undefined : Number(match[1]) * 60 + Number(match[2]);
}

/** "HH:mm" of a local instant. */
export function clockOf(instant: number): string {
  const moment = new Date(instant);
  return `${String(moment.getHours()).padStart(2, "0")}:${String(moment.getMinutes()).padStart(2, "0")}`;
}

/** The local instant of `time` on the day of `day`. */
export function atTime(day: number, time: string): number {
  const minutes = minutesOf(time) ?? 0;
  const moment = new Date(day);
  moment.setHours(Math.floor(minutes / 60), minutes % 60, 0, 0);
  return moment.getTime();
}

export type FormErrors = {
  name?: "nameRequired";
  endTime?: "endAfterStart" | "tooLong";
};

export function formErrors(form: MenuForm): FormErrors {
  const errors: FormErrors = {};
  if (form.name.trim() === "") errors.name = "nameRequired";
  const start = minutesOf(form.startTime);
  const end = minutesOf(form.endTime);
  if (start === undefined || end === undefined || end <= start) errors.endTime = "endAfterStart";
  else if (end - start > longestMealMinutes) errors.endTime = "tooLong";
  return errors;
}

/**
 * What "Repeats Weekly" does to the date: on, the item repeats from today's midnight; off, it is
 * served once, today, from now on.
 */
export function withPeriodic(form: MenuForm, isPeriodic: boolean, now: number): MenuForm {
  const midnight = new Date(now);
  midnight.setHours(0, 0, 0, 0);
  return { ...form, isPeriodic, day: isPeriodic ? midnight.getTime() : now };
}

/** The item as sent: the chosen day at both times; the price only when paid, the weekday only when weekly. */
export function menuItemData(form: MenuForm): MenuItemData {
  return {
    name: form.name.trim(),
    type: form.type,
    ingredients: form.ingredients,
    isPaid: form.isPaid,
    ...(form.isPaid ? { price: form.price } : {}),
    classrooms: form.classrooms,
    isPeriodic: form.isPeriodic,
    ...(form.isPeriodic ? { dayOfWeek: form.dayOfWeek } : {}),
    startDate: atTime(form.day, form.startTime),
    endDate: atTime(form.day, form.endTime),
  };
}

/** The form for editing a stored item; an item without a readable end ends at 09:00. */
export function formOf(item: MenuItem): MenuForm {
  return {
    name: item.name,
    type: item.type,
    ingredients: [...item.ingredients],
    isPaid: item.isPaid,
    price: item.price ?? 0,
    classrooms: item.classrooms.map((unit) => unit._id),
    isPeriodic: item.isPeriodic,
    dayOfWeek: item.dayOfWeek ?? 1,
    day: item.startDate,
    startTime: clockOf(item.startDate),
    endTime: Number.isFinite(item.endDate) && item.endDate > 0 ? clockOf(item.endDate) : "09:00",
  };
}

/** Appends a typed ingredient: trimmed, and nothing for a blank text. */
export function withIngredient(ingredients: readonly string[], typed: string): string[] {
  const ingredient = typed.trim();
  return ingredient === "" ? [...ingredients] : [...ingredients, ingredient];
}

/** The filters of the list: a part of the name, case aside, and one meal type or all. */
export function filterItems(items: readonly MenuItem[], search: string, type: MealType | "all"): MenuItem[] {
  const term = search.trim().toLowerCase();
  return items.filter(
    (item) => item.name.toLowerCase().includes(term) && (type === "all" || item.type === type),
  );
}
