import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

export const mealTypes = ["breakfast", "lunch", "snack", "dinner"] as const;
export const mealType = z.enum(mealTypes);
export type MealType = z.infer<typeof mealType>;

/** The longest a meal may be served, in minutes. */
export const longestMealMinutes = 300;

/**
 * A menu item as the interface writes it. `startDate` and `endDate` are the chosen day at the start
 * and at the end time (epoch milliseconds of local time); a weekly item is served every `dayOfWeek`
 * (0 Sunday to 6 Saturday) from that day on. `price` (dinars) goes with paid meals only.
 */
export const menuItemData = z
  .object({
    name: z.string().trim().min(1).max(200),
    type: mealType,
    ingredients: z.array(z.string().trim().min(1).max(100)).max(50),
    isPaid: z.boolean(),
    price: z.number().min(0).max(1_000_000).optional(),
    classrooms: z.array(z.string().min(1)).max(500),
    isPeriodic: z.boolean(),
    dayOfWeek: z.number().int().min(0).max(6).optional(),
    startDate: z.number(),
    endDate: z.number(),
  })
  .refine((item) => item.endDate > item.startDate, "the end must come after the start")
  .refine(
    (item) => item.endDate - item.startDate <= longestMealMinutes * 60_000,
    "a meal is served for five hours at most",
  )
  .refine((item) => !item.isPeriodic || item.dayOfWeek !== undefined, "a weekly item needs its day");
export type MenuItemData = z.infer<typeof menuItemData>;

/** A class or group that takes a meal, as the reply names it. */
export const mealUnit = z.object({ _id: z.string(), title: z.string() });

export const menuItem = z.object({
  _id: z.string(),
  name: z.string(),
  type: mealType,
  ingredients: z.array(z.string()),
  isPaid: z.boolean(),
  price: z.number().optional(),
  classrooms: z.array(mealUnit),
  isPeriodic: z.boolean(),
  dayOfWeek: z.number().int().min(0).max(6).optional(),
  startDate: z.number(),
  endDate: z.number(),
});
export type MenuItem = z.infer<typeof menuItem>;

export const getCanteen = operation({
  group: "cantine",
  name: "get-canteen",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ cantines: z.array(menuItem) })),
});

export const createCanteen = operation({
  group: "cantine",
  name: "create-canteen",
  access: "school",
  body: z.intersection(z.object({ school: z.string().min(1) }), menuItemData),
  reply: messageReply,
});

export const editCanteen = operation({
  group: "cantine",
  name: "edit-canteen",
  access: "school",
  body: z.object({ cantineId: z.string().min(1), cantineData: menuItemData }),
  reply: messageReply,
});

export const deleteCanteen = operation({
  group: "cantine",
  name: "delete-canteen",
  access: "school",
  body: z.object({ cantineId: z.string().min(1) }),
  reply: messageReply,
});

export const canteen = [getCanteen, createCanteen, editCanteen, deleteCanteen] as const;
