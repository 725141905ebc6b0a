import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** Where a person lives, as the profile shows it. */
export const profileLocation = z.object({
  wilaya: z.string().optional(),
  commune: z.string().optional(),
  fullLocation: z.string().optional(),
});

/**
 * A user of the school as one profile shows them: a student, or a branch (a school account, with
 * `schoolType`). `DOB` is epoch milliseconds of local time.
 */
export const profileUser = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string().nullable().optional(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  DOB: z.number().nullable().optional(),
  location: profileLocation.nullable().optional(),
  userType: z.string().optional(),
  schoolType: z.string().optional(),
});
export type ProfileUser = z.infer<typeof profileUser>;

const userProfileFields = { user: profileUser.optional(), cardKey: z.string().optional() };

/** One user of the school. The user and the card key sit beside `status`, and again in the payload. */
export const getUserProfile = operation({
  group: "common",
  name: "get-user-profile",
  access: "school",
  body: z.object({ targetUserId: z.string().min(1) }),
  reply: envelope(z.object(userProfileFields)).extend(userProfileFields),
});

/** A file kept with a document; `size` is in bytes. */
export const documentAttachment = z.object({
  _id: z.string(),
  url: z.string(),
  title: z.string().optional(),
  size: z.number().optional(),
  type: z.string().optional(),
});
export type DocumentAttachment = z.infer<typeof documentAttachment>;

/** A document the school keeps about a user: a title, a description and its files. */
export const userDocument = z.object({
  _id: z.string(),
  title: z.string(),
  description: z.string().optional(),
  attachments: z.array(documentAttachment),
});
export type UserDocument = z.infer<typeof userDocument>;

export const getUserDocuments = operation({
  group: "common",
  name: "get-user-documents",
  access: "school",
  body: z.object({ targetUserId: z.string().min(1) }),
  reply: envelope(z.object({ documents: z.array(userDocument) })),
});

const documentFields = {
  title: z.string().trim().min(1),
  description: z.string(),
  /** Attachment ids, kept ones first. */
  attachments: z.array(z.string()),
};

export const addUserDocument = operation({
  group: "common",
  name: "add-user-document",
  access: "school",
  body: z.object({ targetUserId: z.string().min(1), ...documentFields }),
  reply: envelope(z.object({ document: userDocument })),
});

export const updateUserDocument = operation({
  group: "common",
  name: "update-user-document",
  access: "school",
  body: z.object({ documentId: z.string().min(1), ...documentFields }),
  reply: envelope(z.object({ document: userDocument })),
});

export const deleteUserDocument = operation({
  group: "common",
  name: "delete-user-document",
  access: "school",
  body: z.object({ documentId: z.string().min(1) }),
  reply: envelope(z.object({})),
});

export const profile = [
  getUserProfile,
  getUserDocuments,
  addUserDocument,
  updateUserDocument,
  deleteUserDocument,
] as const;
