import { once } from "node:events";
import { createServer } from "node:https";
import type { AddressInfo } from "node:net";
import { getRequestListener } from "@hono/node-server";
import type { Environment, Origins } from "./api/context";
import { apiRoutes } from "./api/router";
import { type Database, openDatabase } from "./database/open";
import { persistentSecret } from "./database/secrets";
import { type Fetch, routeByHost } from "./hosts";
import { probeRoutes } from "./probe";
import { type ChangeFeed, createChangeFeed } from "./realtime/change-feed";
import type { Release } from "./release";
import { seedDatabase } from "./seed/seed";
import { storageRoutes } from "./storage/routes";

export interface SandboxOptions {
  /** 0 picks a free port. */
  port: number;
  databasePath: string;
  certificate: { cert: Buffer; key: Buffer };
  /** The host names the sandbox answers for; they share the port. */
  hosts: { api: string; storage: string; probe: string };
  release: Release;
  /** The interface's origin, where printed password-reset links point. */
  interfaceOrigin: string;
  uploadLimit?: number;
  /** Adds the school of 5,000 students to the seed. */
  largeSchool?: boolean;
  now?: () => number;
  announce?: (line: string) => void;
}

export interface RunningSandbox {
  port: number;
  origins: Origins & { probe: string };
  db: Database;
  /** Where writes behind the live queries are told. */
  changes: ChangeFeed;
  close(): Promise<void>;
}

const defaultUploadLimit = 25 << 20;

/** Opens and seeds the database, then serves the three hosts over https on 127.0.0.1. */
export async function startSandbox(options: SandboxOptions): Promise<RunningSandbox> {
  const database = openDatabase(options.databasePath);
  try {
    const now = options.now ?? Date.now;
    await seedDatabase(database.db, now(), { largeSchool: options.largeSchool === true });
    // Requests wait for the routes, which need the port, which is known only once listening.
    let routes: Fetch = () => new Response(null, { status: 503 });
    const server = createServer(
      options.certificate,
      getRequestListener((request, bindings) => routes(request, bindings)),
    );
    server.listen(options.port, "127.0.0.1");
    await once(server, "listening");
    const { port } = server.address() as AddressInfo;
    const origin = (host: string) => (port === 443 ? `https://${host}` : `https://${host}:${port}`);
    const origins = {
      api: origin(options.hosts.api),
      storage: origin(options.hosts.storage),
      probe: origin(options.hosts.probe),
    };
    const environment: Environment = {
      db: database.db,
      origins,
      release: options.release,
      interfaceOrigin: options.interfaceOrigin,
      uploadLimit: options.uploadLimit ?? defaultUploadLimit,
      signingKey: persistentSecret(database.db, "upload-signing-key"),
      now,
      announce: options.announce ?? ((line) => console.log(line)),
      changes: createChangeFeed(),
    };
    routes = routeByHost(
      new Map([
        [options.hosts.api, apiRoutes(environment)],
        [options.hosts.storage, storageRoutes(environment)],
        [options.hosts.probe, probeRoutes(now)],
      ]),
    );
    return {
      port,
      origins,
      db: database.db,
      changes: environment.changes,
      close: async () => {
        const closed = once(server, "close");
        server.close();
        server.closeAllConnections();
        await closed;
        database.close();
      },
    };
  } catch (error) {
    database.close();
    throw error;
  }
}
