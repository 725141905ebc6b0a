import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";
import { statItem } from "./students";

/** The school's figures for the dashboard's tiles, in the order they are shown. */
export const getStats = operation({
  group: "common",
  name: "get-stats",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ stats: z.array(statItem) })),
});

/** A notice the platform shows on every dashboard. `action` is the address its card opens. */
export const ad = z.object({
  title: z.string(),
  description: z.string(),
  illustration: z.string(),
  action: z.string().optional(),
});
export type Ad = z.infer<typeof ad>;

export const getAds = operation({
  group: "common",
  name: "get-ads",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ ads: z.array(ad) })),
});

export const dashboard = [getStats, getAds] as const;
