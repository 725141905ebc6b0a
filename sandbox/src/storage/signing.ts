import { createHmac, timingSafeEqual } from "node:crypto";

function signature(key: Buffer, linkId: string, expiresAt: number): Buffer {
  return createHmac("sha256", key).update(`${linkId}\n${expiresAt}`).digest();
}

/** The address that takes one PUT of an object: the link, its expiry and their signature. */
export function signedUploadUrl(
  storageOrigin: string,
  key: Buffer,
  linkId: string,
  expiresAt: number,
): string {
  const signed = signature(key, linkId, expiresAt).toString("hex");
  return `${storageOrigin}/upload/${linkId}?expires=${expiresAt}&signature=${signed}`;
}

/** Whether the query of an upload address was signed with `key` for this link and is still current. */
export function uploadSignatureHolds(
  key: Buffer,
  linkId: string,
  query: { expires?: string | undefined; signature?: string | undefined },
  now: number,
): boolean {
  const expiresAt = Number(query.expires);
  if (!Number.isSafeInteger(expiresAt) || expiresAt <= now || query.signature === undefined) return false;
  const given = Buffer.from(query.signature, "hex");
  const expected = signature(key, linkId, expiresAt);
  return given.length === expected.length && timingSafeEqual(given, expected);
}
