import { z } from "zod";

/** A place as the location search returns it; `lang` is the longitude. */
export const location = z.object({
  wilaya: z.string(),
  commune: z.string(),
  fullLocation: z.string(),
  coordinates: z.object({ lat: z.number(), lang: z.number() }),
});

export type Location = z.infer<typeof location>;
