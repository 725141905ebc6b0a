import { z } from "zod";
import { location } from "./location";
import { schoolType } from "./school-types";

export const userTypes = ["school", "teacher", "parent", "student", "admin"] as const;
export const userType = z.enum(userTypes);
export type UserType = z.infer<typeof userType>;

export const verificationTypes = ["email", "phone"] as const;
export const verificationType = z.enum(verificationTypes);

/** Something, "@", a first character that is not a blank or "@", no "." until the last part. */
export const emailPattern = /^\S+@[^\s@][^\s@.]*\.\S+$/;
/** Ten digits starting with 05, 06 or 07. */
export const phonePattern = /^0[567]\d{8}$/;

/** The three public links an account shows; an empty text clears one. */
export const socialLinks = z.object({
  website: z.string().trim().max(500).optional(),
  facebook: z.string().trim().max(500).optional(),
  instagram: z.string().trim().max(500).optional(),
});

export type SocialLinks = z.infer<typeof socialLinks>;

/** The signed-in account as login answers it: the base of the session record. */
export const account = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string().nullable().optional(),
  username: z.string(),
  email: z.string(),
  phone: z.string(),
  userType,
  schoolType: schoolType.nullable(),
  profilePicture: z.string().optional(),
  location,
  isIdentifierVerified: z.boolean(),
  verificationType,
  description: z.string().optional(),
  socialLinks: socialLinks.optional(),
  token: z.string().optional(),
});

export type Account = z.infer<typeof account>;

/** An account as the search of the password reset lists it. */
export const accountSummary = account.pick({
  _id: true,
  name: true,
  last: true,
  email: true,
  phone: true,
  verificationType: true,
  profilePicture: true,
  userType: true,
});

export type AccountSummary = z.infer<typeof accountSummary>;
