import { type MealType, mealTypes } from "@kelto/contract";
import { Cookie, EggFried, type LucideIcon, Moon, UtensilsCrossed } from "lucide-react";

export { type MealType, mealTypes };

/**
 * The sign drawn beside each meal type. Drawn as icons rather than emoji, which need a colour
 * emoji font that a school's machine may not have.
 */
export const mealSigns: Record<MealType, LucideIcon> = {
  breakfast: EggFried,
  lunch: UtensilsCrossed,
  snack: Cookie,
  dinner: Moon,
};

export function isMealType(value: unknown): value is MealType {
  return typeof value === "string" && (mealTypes as readonly string[]).includes(value);
}

export function MealSign({ type, className }: { type: MealType; className?: string }) {
  const Sign = mealSigns[type];
  return <Sign className={className} aria-hidden />;
}
