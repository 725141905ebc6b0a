import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { location } from "./location";
import { operation } from "./operation";

/** A web-push subscription in its standard JSON form. */
export const pushSubscription = z.object({
  endpoint: z.url(),
  expirationTime: z.number().nullable().optional(),
  keys: z.object({ p256dh: z.string(), auth: z.string() }),
});

/** Why a client sends no push subscription ("desktop-no-push", "web-no-permission" ...). */
export const pushMarker = z.object({ error: z.string().min(1) });

/**
 * What the platform tells a desktop client about a newer version of it; present only when one is
 * offered. Versions travel as major × 1,000,000 + minor × 1,000 + patch.
 */
export const versionCheck = z.object({
  latestVersion: z.number().int().min(0),
  /** The update gate blocks the signed-in pages until it is installed. */
  updateRequired: z.boolean(),
  downloadUrl: z.url().optional(),
  message: z.string().optional(),
});

export type VersionCheck = z.infer<typeof versionCheck>;

export const registerDeviceToken = operation({
  group: "common",
  name: "register-device-token",
  access: "account",
  body: z.object({
    deviceToken: z.union([pushMarker, pushSubscription]),
    platform: z.enum(["desktop", "web"]),
    lang: z.enum(["en", "fr", "ar"]),
    device: z.object({ deviceId: z.uuid(), os: z.string(), browser: z.string() }),
    /** major × 1,000,000 + minor × 1,000 + patch */
    appVersion: z.number().int().min(0),
  }),
  reply: envelope(z.object({ versionCheck: versionCheck.optional() })),
});

export const searchLocations = operation({
  group: "common",
  name: "search-locations",
  access: "public",
  body: z.object({ keyword: z.string() }),
  reply: envelope(z.object({ locations: z.array(location) })),
});

export const logout = operation({
  group: "common",
  name: "logout",
  access: "account",
  // The stored device token text: a marker, or the JSON text of the push subscription.
  body: z.object({ deviceToken: z.string(), platform: z.string() }),
  reply: messageReply,
});

export const attachmentTypes = ["gif", "image", "video", "audio", "document"] as const;
export const attachmentType = z.enum(attachmentTypes);

export const createUploadLink = operation({
  group: "common",
  name: "create-upload-link",
  access: "school",
  body: z.object({
    data: z.object({
      contentType: z.string().min(1),
      size: z.number().int().min(0),
      fileName: z.string().min(1),
    }),
  }),
  // `signedUrl` takes one PUT of the file with its content type; `storageUrl` then serves it.
  reply: envelope(z.object({ signedUrl: z.url(), storageUrl: z.url() })),
});

export const createAttachment = operation({
  group: "common",
  name: "create-attachment",
  access: "school",
  body: z.object({
    attachments: z
      .array(
        z.object({
          url: z.url(),
          title: z.string(),
          type: attachmentType,
          size: z.number().int().min(0),
        }),
      )
      .min(1),
  }),
  // The ids, in the order of the request.
  reply: envelope(z.object({ attachments: z.object({ attachments: z.array(z.string()) }) })),
});

export const common = [
  registerDeviceToken,
  searchLocations,
  logout,
  createUploadLink,
  createAttachment,
] as const;
