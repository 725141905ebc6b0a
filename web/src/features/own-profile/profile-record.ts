import type { BodyOf } from "@kelto/contract";
import { isRecord } from "@/lib/records";
import type { SessionRecord } from "@/lib/session";

/** What the form edits. The user name is shown but never sent. */
export type ProfileValues = {
  username: string;
  email: string;
  phoneNumber: string;
  description: string;
  socialLinks: { website: string; facebook: string; instagram: string };
};

export type UpdateUserBody = BodyOf<"/auth/update-user">;
type UserData = UpdateUserBody["userData"];

/** The identifier the account verified: its field is shown but never changed here. */
export function verifiedField(record: SessionRecord): "email" | "phoneNumber" | null {
  if (record.verificationType === "email") return "email";
  if (record.verificationType === "phone") return "phoneNumber";
  return null;
}

export function formValuesOf(record: SessionRecord): ProfileValues {
  const links = record.socialLinks ?? {};
  return {
    username: record.username ?? "",
    email: record.email ?? "",
    // Login answers the number as `phone`; an update answers both.
    phoneNumber: record.phoneNumber ?? record.phone ?? "",
    description: record.description ?? "",
    socialLinks: {
      website: links.website ?? "",
      facebook: links.facebook ?? "",
      instagram: links.instagram ?? "",
    },
  };
}

/** A picture that was uploaded, never a local preview that only this window can show. */
export function isStoredPicture(address: string | undefined): address is string {
  return address !== undefined && /^https?:\/\//i.test(address);
}

/**
 * The body of "Save Changes": the public fields, the uploaded picture (else the stored one), and the
 * identifier that was not verified.
 */
export function saveBody(
  record: SessionRecord,
  values: ProfileValues,
  shownPicture: string | undefined,
): UpdateUserBody {
  const userData: UserData = {
    description: values.description,
    socialLinks: { ...values.socialLinks },
  };
  const picture = isStoredPicture(shownPicture) ? shownPicture : record.profilePicture;
  if (isStoredPicture(picture)) userData.profilePicture = picture;
  const verified = verifiedField(record);
  if (verified !== "email") userData.email = values.email.trim();
  if (verified !== "phoneNumber") userData.phoneNumber = values.phoneNumber.trim();
  return { id: record._id, userData };
}

/**
 * The stored account after a successful update: the former record, what was sent, then the reply's
 * fields; the social links are merged one by one, the reply winning.
 */
export function mergeUpdate(record: SessionRecord, sent: UserData, payload: unknown): SessionRecord {
  const answered = isRecord(payload) ? payload : {};
  const links = {
    ...(record.socialLinks ?? {}),
    ...(sent.socialLinks ?? {}),
    ...(isRecord(answered.socialLinks) ? answered.socialLinks : {}),
  };
  return { ...record, ...sent, ...answered, _id: record._id, socialLinks: links } as SessionRecord;
}
