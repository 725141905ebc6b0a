import {
  type Account,
  type AccountSummary,
  accountSummary,
  type SchoolType,
  type SocialLinks,
} from "@kelto/contract";
import type { AccountRow } from "../database/schema";

function location(row: AccountRow): Account["location"] {
  return {
    wilaya: row.wilaya,
    commune: row.commune,
    fullLocation: row.fullLocation,
    coordinates: { lat: row.latitude, lang: row.longitude },
  };
}

/** The account as login answers it. */
export function toAccount(row: AccountRow, schoolType: SchoolType | null): Account {
  return {
    _id: row.id,
    name: row.name,
    ...(row.last === null ? {} : { last: row.last }),
    username: row.username,
    email: row.email,
    phone: row.phone,
    userType: row.userType,
    schoolType,
    ...(row.profilePicture === null ? {} : { profilePicture: row.profilePicture }),
    location: location(row),
    isIdentifierVerified: row.isIdentifierVerified,
    verificationType: row.verificationType,
    ...(row.description === null ? {} : { description: row.description }),
    socialLinks: socialLinksOf(row),
  };
}

/** The links that are set; a cleared one is absent. */
export function socialLinksOf(row: AccountRow): SocialLinks {
  const links: SocialLinks = {};
  if (row.website !== null) links.website = row.website;
  if (row.facebook !== null) links.facebook = row.facebook;
  if (row.instagram !== null) links.instagram = row.instagram;
  return links;
}

/** The account as the search of the password reset lists it: a few fields of the login record. */
export function toAccountSummary(row: AccountRow): AccountSummary {
  return accountSummary.parse(toAccount(row, null));
}
