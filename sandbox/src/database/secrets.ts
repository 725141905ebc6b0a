import { randomBytes } from "node:crypto";
import { eq } from "drizzle-orm";
import type { Database } from "./open";
import { serverSecrets } from "./schema";

/** A key made on first use and kept in the database, so that what it signed stays valid after a restart. */
export function persistentSecret(db: Database, name: string): Buffer {
  db.insert(serverSecrets)
    .values({ name, value: randomBytes(32).toString("hex") })
    .onConflictDoNothing()
    .run();
  const row = db.select().from(serverSecrets).where(eq(serverSecrets.name, name)).get();
  if (row === undefined) throw new Error(`secret ${name} was not kept`);
  return Buffer.from(row.value, "hex");
}
