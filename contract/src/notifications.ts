import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

export const notificationTypes = [
  "post",
  "comment",
  "payment",
  "attendance",
  "mark",
  "event",
  "inbox",
  "request",
  "interaction",
  "advertise",
] as const;
export const notificationType = z.enum(notificationTypes);
export type NotificationType = z.infer<typeof notificationType>;

/** A text in each language of the platform. */
export const localisedText = z.object({ en: z.string(), fr: z.string(), ar: z.string() });

export const notification = z.object({
  _id: z.string(),
  type: notificationType,
  isRead: z.boolean(),
  content: z.object({ title: localisedText, body: localisedText }),
  _creationTime: z.number(),
  /** The object concerned as it stood when the notification was made: `post`, `event`, `mark`, `receipt` ... */
  payload: z.record(z.string(), z.json()),
});

export type Notification = z.infer<typeof notification>;

/** Cursor paging: `cursor` null asks for the first page; a reply's `cursor` asks for the next one. */
export const cursorPagination = z.object({
  numItems: z.number().int().min(1).max(100),
  cursor: z.string().nullable(),
});

export const getNotifications = operation({
  group: "common",
  name: "get-notifications",
  access: "school",
  body: z.object({
    /** One type, or "" for all of them. */
    filter: z.union([notificationType, z.literal("")]),
    /** Words looked for in the title and body, in any language; "" for none. */
    keyword: z.string(),
    pagination: cursorPagination,
  }),
  reply: envelope(
    z.object({
      notifications: z.array(notification),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
      lastRead: z.object({ lastReadAt: z.number() }),
    }),
  ),
});

export const notificationOperations = [getNotifications] as const;
