import type { IncomingMessage, Server } from "node:http";
import type { Duplex } from "node:stream";
import { type WebSocket, WebSocketServer } from "ws";
import { accountOfToken } from "../accounts/tokens";
import type { Database } from "../database/open";
import type { ChangeFeed } from "./change-feed";
import { type RealtimeIdentity, runLiveQuery, touches } from "./live-queries";
import { createPresence, type Presence } from "./presence";
import { readClientMessage, type ServerMessage } from "./protocol";
import { SyncSession } from "./sync-session";

export interface RealtimeOptions {
  db: Database;
  /** See `OpenDatabase.dataVersion`. */
  dataVersion(): number;
  changes: ChangeFeed;
  now(): number;
  /** The host name the sync socket answers on. */
  host: string;
  /** Browsers name the page's origin; only the interface's origins may open the socket. */
  allowedOrigin(origin: string): boolean;
  /** How often an idle connection hears from the server; the client gives up after a minute of silence. */
  pingInterval?: number;
  /** How often the file is checked for writes by other processes. */
  outsideWriteInterval?: number;
}

export interface RealtimeServer {
  presence: Presence;
  /** Ends every connection at once, as a dropped network would; the clients reconnect by themselves. */
  dropConnections(): void;
  close(): void;
}

const syncPath = /^\/api\/[^/]+\/sync$/;

function refuse(socket: Duplex, status: string): void {
  socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
}

/**
 * The realtime service's sync socket on the sandbox's https server: the client connects, signs in
 * with the platform's bearer token and subscribes to the live queries; every change the change feed
 * reports re-runs the queries it touches and sends only the results that changed.
 */
export function attachRealtime(server: Server, options: RealtimeOptions): RealtimeServer {
  const sockets = new WebSocketServer({ noServer: true, maxPayload: 1 << 20 });
  const presence = createPresence(options.changes, options.now);
  const sessions = new Map<WebSocket, SyncSession<RealtimeIdentity>>();
  let timestamp = BigInt(options.now()) * 1000n;

  const send = (socket: WebSocket, messages: ServerMessage[]) => {
    for (const message of messages) socket.send(JSON.stringify(message));
  };

  const onUpgrade = (request: IncomingMessage, socket: Duplex, head: Buffer) => {
    const url = new URL(request.url ?? "/", `https://${request.headers.host ?? "unknown"}`);
    if (url.hostname !== options.host) return refuse(socket, "421 Misdirected Request");
    if (!syncPath.test(url.pathname)) return refuse(socket, "404 Not Found");
    const origin = request.headers.origin;
    if (origin !== undefined && !options.allowedOrigin(origin)) return refuse(socket, "403 Forbidden");
    sockets.handleUpgrade(request, socket, head, (connection) => serve(connection));
  };

  const serve = (socket: WebSocket) => {
    let leave: (() => void) | undefined;
    const session = new SyncSession<RealtimeIdentity>({
      authenticate(token) {
        const signedIn = accountOfToken(options.db, token, options.now());
        return signedIn && { accountId: signedIn.account.id, schoolId: signedIn.account.schoolId };
      },
      run: (udfPath, args, identity) => runLiveQuery({ db: options.db, presence }, udfPath, args, identity),
      nextTimestamp: () => {
        timestamp += 1n;
        return timestamp;
      },
    });
    sessions.set(socket, session);
    socket.on("message", (data, isBinary) => {
      const before = session.signedIn;
      const reply = session.receive(isBinary ? undefined : readClientMessage(data.toString()));
      send(socket, reply.messages);
      if (reply.close) socket.close(1008, "protocol error");
      const after = session.signedIn;
      if (after?.accountId !== before?.accountId) {
        leave?.();
        leave = after === null ? undefined : presence.connect(after.accountId);
      }
    });
    socket.on("close", () => {
      sessions.delete(socket);
      leave?.();
    });
    socket.on("error", () => socket.terminate());
  };

  const stopListening = options.changes.listen((change) => {
    for (const [socket, session] of sessions)
      send(
        socket,
        session.refresh((path, args) => touches(change, path, args)),
      );
  });
  const pinging = setInterval(() => {
    for (const socket of sessions.keys()) send(socket, [{ type: "Ping" }]);
  }, options.pingInterval ?? 15_000);
  pinging.unref();
  // Journeys and tools write to the file from other processes, where no handler tells the feed. A
  // commit by another connection changes the data version: every live query is then re-run.
  let seenVersion = options.dataVersion();
  const watchingFile = setInterval(() => {
    const version = options.dataVersion();
    if (version === seenVersion) return;
    seenVersion = version;
    for (const [socket, session] of sessions)
      send(
        socket,
        session.refresh(() => true),
      );
  }, options.outsideWriteInterval ?? 1_000);
  watchingFile.unref();
  server.on("upgrade", onUpgrade);

  const dropConnections = () => {
    for (const socket of sessions.keys()) socket.terminate();
  };
  return {
    presence,
    dropConnections,
    close() {
      server.off("upgrade", onUpgrade);
      clearInterval(pinging);
      clearInterval(watchingFile);
      stopListening();
      dropConnections();
      sockets.close();
    },
  };
}
