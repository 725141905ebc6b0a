import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** The school's settings: one JSON value per name. */
export const schoolSettings = z.record(z.string(), z.json());
export type SettingValue = z.infer<typeof schoolSettings>[string];

export const getSettings = operation({
  group: "classroom",
  name: "get-settings",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ settings: schoolSettings })),
});

export const classroom = [getSettings] as const;
