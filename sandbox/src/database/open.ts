import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import Sqlite, { type RunResult } from "better-sqlite3";
import { type BetterSQLite3Database, drizzle } from "drizzle-orm/better-sqlite3";
import { migrate } from "drizzle-orm/better-sqlite3/migrator";
import type { BaseSQLiteDatabase } from "drizzle-orm/sqlite-core";
import * as schema from "./schema";

export type Database = BetterSQLite3Database<typeof schema>;
/** The database or a transaction on it: what a query helper runs on. */
export type Queries = BaseSQLiteDatabase<"sync", RunResult, typeof schema>;

export interface OpenDatabase {
  db: Database;
  /** Changes whenever another connection, in this process or another, commits to the file. */
  dataVersion(): number;
  close(): void;
}

const migrationsFolder = join(dirname(fileURLToPath(import.meta.url)), "../../migrations");

/** Opens (creating if needed) the sandbox's file and brings its tables up to the current schema. */
export function openDatabase(path: string): OpenDatabase {
  mkdirSync(dirname(path), { recursive: true });
  const connection = new Sqlite(path);
  connection.pragma("journal_mode = WAL");
  connection.pragma("foreign_keys = ON");
  const db = drizzle(connection, { schema });
  migrate(db, { migrationsFolder });
  return {
    db,
    dataVersion: () => connection.pragma("data_version", { simple: true }) as number,
    close: () => connection.close(),
  };
}
