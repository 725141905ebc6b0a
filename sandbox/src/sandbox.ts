import { once } from "node:events";
import { createServer } from "node:https";
import type { AddressInfo } from "node:net";
import { getRequestListener } from "@hono/node-server";
import { Hono } from "hono";
import type { Environment, Origins } from "./api/context";
import { apiRoutes } from "./api/router";
import { type Database, openDatabase } from "./database/open";
import { persistentSecret } from "./database/secrets";
import { type Fetch, isInterfaceOrigin, routeByHost } from "./hosts";
import { probeRoutes } from "./probe";
import { type ChangeFeed, createChangeFeed } from "./realtime/change-feed";
import { attachRealtime, type RealtimeServer } from "./realtime/sync-server";
import type { Release } from "./release";
import { seedDatabase } from "./seed/seed";
import { siteRoutes } from "./site";
import { storageRoutes } from "./storage/routes";

export interface SandboxOptions {
  /** 0 picks a free port. */
  port: number;
  databasePath: string;
  certificate: { cert: Buffer; key: Buffer };
  /** The host names the sandbox answers for; they share the port. */
  hosts: { api: string; storage: string; probe: string; convex: string };
  release: Release;
  /** The interface's web export to serve on `host`, on the same port (`make site` makes it). */
  site?: { host: string; folder: string };
  /** The interface's origin, where printed password-reset links point. */
  interfaceOrigin: string;
  uploadLimit?: number;
  /** Adds the school of 5,000 students to the seed. */
  largeSchool?: boolean;
  now?: () => number;
  announce?: (line: string) => void;
  /**
   * Requests to hold without an answer, for tests that cut the platform off in the middle of one:
   * "before" holds a request as it arrives, "after" once it is handled (its changes are stored).
   */
  hold?: HeldRequests | undefined;
}

export interface HeldRequests {
  when: "before" | "after";
  /** The path the request is for, such as "/payment/create-payment" or "/upload/" (a prefix). */
  path: string;
}

/** Reads `KELTO_SANDBOX_HOLD`, such as "after /payment/create-payment"; anything else holds nothing. */
export function heldRequestsOf(setting: string | undefined): HeldRequests | undefined {
  const match = /^(before|after) (\/\S*)$/.exec(setting?.trim() ?? "");
  if (match === null) return undefined;
  return { when: match[1] === "before" ? "before" : "after", path: match[2] ?? "/" };
}

/** The routes, with the requests `hold` names never answered; each one held is said on the terminal. */
function holding(routes: Fetch, hold: HeldRequests | undefined, announce: (line: string) => void): Fetch {
  if (hold === undefined) return routes;
  const forever = new Promise<Response>(() => {});
  return async (request, bindings) => {
    const { pathname } = new URL(request.url);
    if (request.method === "OPTIONS" || !pathname.startsWith(hold.path)) return routes(request, bindings);
    if (hold.when === "before") {
      announce(`Holding ${request.method} ${pathname} before it is handled`);
      return forever;
    }
    await routes(request, bindings);
    announce(`Holding ${request.method} ${pathname} after it was handled`);
    return forever;
  };
}

export interface RunningSandbox {
  port: number;
  origins: Origins & { probe: string; convex: string };
  db: Database;
  /** The live queries' socket: who is online, and a way to drop every connection. */
  realtime: RealtimeServer;
  /** Where writes behind the live queries are told; a test tells it what it wrote itself. */
  changes: ChangeFeed;
  close(): Promise<void>;
}

const defaultUploadLimit = 25 << 20;

/** The realtime host serves only its sync socket; plain requests find nothing. */
function realtimeRoutes(): Hono {
  const app = new Hono();
  app.all("*", (c) => c.text("Only the sync socket is served here.\n", 404));
  return app;
}

/** Opens and seeds the database, then serves the four hosts over https on 127.0.0.1. */
export async function startSandbox(options: SandboxOptions): Promise<RunningSandbox> {
  // A missing export is said before anything starts.
  const site = options.site === undefined ? undefined : siteRoutes(options.site.folder);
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
      convex: origin(options.hosts.convex),
      ...(options.site === undefined ? {} : { site: origin(options.site.host) }),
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
    const realtime = attachRealtime(server, {
      db: database.db,
      dataVersion: database.dataVersion,
      changes: environment.changes,
      now,
      host: options.hosts.convex,
      allowedOrigin: (origin) => isInterfaceOrigin(origin) || origin === origins.site,
    });
    const hosts = new Map([
      [options.hosts.api, apiRoutes(environment)],
      [options.hosts.storage, storageRoutes(environment)],
      [options.hosts.probe, probeRoutes(now)],
      [options.hosts.convex, realtimeRoutes()],
    ]);
    if (options.site !== undefined && site !== undefined) hosts.set(options.site.host, site);
    routes = holding(routeByHost(hosts), options.hold, options.announce ?? console.log);
    return {
      port,
      origins,
      db: database.db,
      realtime,
      changes: environment.changes,
      close: async () => {
        const closed = once(server, "close");
        realtime.close();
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
