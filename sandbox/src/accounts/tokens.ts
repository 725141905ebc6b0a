import { and, eq, gt, isNull } from "drizzle-orm";
import type { Queries } from "../database/open";
import type { AccountRow } from "../database/schema";
import { accessTokens, accounts } from "../database/schema";
import { digestOf, newId, newSecret } from "./secret";

const day = 86_400_000;
/** "Keep me logged in" keeps a token for 60 days; otherwise it lasts a day. */
export const tokenLifetime = { kept: 60 * day, session: day };

export function issueToken(db: Queries, accountId: string, keep: boolean, now: number): string {
  const token = newSecret();
  db.insert(accessTokens)
    .values({
      id: newId(),
      accountId,
      digest: digestOf(token),
      createdAt: now,
      expiresAt: now + (keep ? tokenLifetime.kept : tokenLifetime.session),
    })
    .run();
  return token;
}

/** The account a bearer token signs in, while the token is neither expired nor revoked. */
export function accountOfToken(
  db: Queries,
  token: string,
  now: number,
): { account: AccountRow; tokenId: string } | undefined {
  const row = db
    .select({ account: accounts, tokenId: accessTokens.id })
    .from(accessTokens)
    .innerJoin(accounts, eq(accounts.id, accessTokens.accountId))
    .where(
      and(
        eq(accessTokens.digest, digestOf(token)),
        gt(accessTokens.expiresAt, now),
        isNull(accessTokens.revokedAt),
      ),
    )
    .get();
  return row;
}

export function revokeToken(db: Queries, tokenId: string, now: number): void {
  db.update(accessTokens).set({ revokedAt: now }).where(eq(accessTokens.id, tokenId)).run();
}

/** Signs the account out everywhere, as a password change must. */
export function revokeAccountTokens(db: Queries, accountId: string, now: number): void {
  db.update(accessTokens)
    .set({ revokedAt: now })
    .where(and(eq(accessTokens.accountId, accountId), isNull(accessTokens.revokedAt)))
    .run();
}
