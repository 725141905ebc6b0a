import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

/** The ten fingers, each a side and a finger. */
export const fingerNames = [
  "left-thumb",
  "left-index",
  "left-middle",
  "left-ring",
  "left-little",
  "right-thumb",
  "right-index",
  "right-middle",
  "right-ring",
  "right-little",
] as const;
export const fingerName = z.enum(fingerNames);
export type FingerName = z.infer<typeof fingerName>;

/** The template form the desktop program produces: minutiae of each capture, packed and Base64-encoded. */
export const templateVersion = "nbis-1";

/** A finger saved for a person; `createdAt` is epoch milliseconds. */
export const savedFingerprint = z.object({
  _id: z.string(),
  finger: fingerName,
  createdAt: z.number(),
});
export type SavedFingerprint = z.infer<typeof savedFingerprint>;

export const listFingerprints = operation({
  group: "fingerprint",
  name: "list",
  access: "school",
  body: z.object({ userId: z.string().min(1) }),
  reply: envelope(z.object({ fingerprints: z.array(savedFingerprint) })),
});

export const saveFingerprint = operation({
  group: "fingerprint",
  name: "save",
  access: "school",
  body: z.object({
    userId: z.string().min(1),
    finger: fingerName,
    template: z.string().min(1),
    version: z.string().min(1),
    quality: z.number().int().min(0).optional(),
  }),
  /** `replaced`: the finger had a template already, which this one took the place of. */
  reply: envelope(z.object({ replaced: z.boolean() })),
});

export const deleteFingerprint = operation({
  group: "fingerprint",
  name: "delete",
  access: "school",
  body: z.object({ fingerprintId: z.string().min(1) }),
  reply: messageReply,
});

export const fingerprint = [listFingerprints, saveFingerprint, deleteFingerprint] as const;
