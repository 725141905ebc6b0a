import { type MealType, mealTypes } from "@kelto/contract";

export { type MealType, mealTypes };

/** The sign drawn beside each meal type. */
export const mealSigns: Record<MealType, string> = {
  breakfast: "🍳",
  lunch: "🍽️",
  snack: "🍪",
  dinner: "🌙",
};

export function isMealType(value: unknown): value is MealType {
  return typeof value === "string" && (mealTypes as readonly string[]).includes(value);
}
