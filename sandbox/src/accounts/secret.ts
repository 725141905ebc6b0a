import { createHash, randomBytes, randomInt } from "node:crypto";

/** An id shaped like the platform's: 24 hexadecimal digits. */
export function newId(): string {
  return randomBytes(12).toString("hex");
}

/** An unguessable text handed to a client: a bearer token or a reset token. */
export function newSecret(): string {
  return randomBytes(32).toString("base64url");
}

/** A six-digit verification code. */
export function newCode(): string {
  return randomInt(0, 1_000_000).toString().padStart(6, "0");
}

/** What the database keeps in place of a secret. */
export function digestOf(secret: string): string {
  return createHash("sha256").update(secret).digest("hex");
}
