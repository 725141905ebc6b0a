import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** The school's settings: one JSON value per name. */
export const schoolSettings = z
  .object({
    /** The four-digit PIN that unlocks the school's figures on a shared desk. */
    classroomCode: z.string().optional(),
  })
  .catchall(z.json());
export type SettingValue = z.infer<ReturnType<typeof z.json>>;

export const getSettings = operation({
  group: "classroom",
  name: "get-settings",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ settings: schoolSettings })),
});

export const classroom = [getSettings] as const;
