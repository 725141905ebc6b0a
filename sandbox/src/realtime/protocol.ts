/**
 * The messages of the realtime sync socket, as the web client of the realtime service sends and reads
 * them. Only what the sandbox serves is described: queries, authentication and the keep-alive.
 */

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

export interface StateVersion {
  querySet: number;
  /** A timestamp: an unsigned 64-bit integer, little-endian, in base64. */
  ts: string;
  identity: number;
}

export type QueryModification =
  { type: "Add"; queryId: number; udfPath: string; args: JsonValue[] } | { type: "Remove"; queryId: number };

export type ClientMessage =
  | { type: "Connect"; sessionId: string; connectionCount: number }
  | { type: "ModifyQuerySet"; baseVersion: number; newVersion: number; modifications: QueryModification[] }
  | { type: "Authenticate"; tokenType: "User" | "Admin"; value: string; baseVersion: number }
  | { type: "Authenticate"; tokenType: "None"; baseVersion: number }
  | { type: "Mutation" | "Action"; requestId: number; udfPath: string }
  | { type: "Event" };

export type StateModification =
  | { type: "QueryUpdated"; queryId: number; value: JsonValue; logLines: string[]; journal: null }
  | { type: "QueryFailed"; queryId: number; errorMessage: string; logLines: string[]; journal: null }
  | { type: "QueryRemoved"; queryId: number };

export type ServerMessage =
  | {
      type: "Transition";
      startVersion: StateVersion;
      endVersion: StateVersion;
      modifications: StateModification[];
    }
  | { type: "AuthError"; error: string; baseVersion: number; authUpdateAttempted: boolean }
  | { type: "MutationResponse"; requestId: number; success: false; result: string; logLines: string[] }
  | { type: "ActionResponse"; requestId: number; success: false; result: string; logLines: string[] }
  | { type: "FatalError"; error: string }
  | { type: "Ping" };

export function encodeTimestamp(value: bigint): string {
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64LE(value);
  return bytes.toString("base64");
}

/** "inbox:getNewMessage", "inbox.js:getNewMessage" and "inbox" (its default export) name functions alike. */
export function canonicalPath(udfPath: string): string {
  const colon = udfPath.lastIndexOf(":");
  const module = colon === -1 ? udfPath : udfPath.slice(0, colon);
  const name = colon === -1 ? "default" : udfPath.slice(colon + 1);
  return `${module.endsWith(".js") ? module.slice(0, -3) : module}:${name}`;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const isCount = (value: unknown): value is number => Number.isInteger(value) && (value as number) >= 0;

function readModification(value: unknown): QueryModification | undefined {
  if (!isRecord(value) || !isCount(value.queryId)) return undefined;
  if (value.type === "Remove") return { type: "Remove", queryId: value.queryId };
  if (value.type !== "Add" || typeof value.udfPath !== "string" || !Array.isArray(value.args))
    return undefined;
  return { type: "Add", queryId: value.queryId, udfPath: value.udfPath, args: value.args as JsonValue[] };
}

/** The message a client sent, or undefined when the text is not one this server understands. */
export function readClientMessage(text: string): ClientMessage | undefined {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return undefined;
  }
  if (!isRecord(value)) return undefined;
  switch (value.type) {
    case "Connect":
      return typeof value.sessionId === "string" && isCount(value.connectionCount)
        ? { type: "Connect", sessionId: value.sessionId, connectionCount: value.connectionCount }
        : undefined;
    case "ModifyQuerySet": {
      if (!isCount(value.baseVersion) || !isCount(value.newVersion) || !Array.isArray(value.modifications))
        return undefined;
      const modifications = value.modifications.map(readModification);
      if (modifications.some((modification) => modification === undefined)) return undefined;
      return {
        type: "ModifyQuerySet",
        baseVersion: value.baseVersion,
        newVersion: value.newVersion,
        modifications: modifications as QueryModification[],
      };
    }
    case "Authenticate":
      if (!isCount(value.baseVersion)) return undefined;
      if (value.tokenType === "None")
        return { type: "Authenticate", tokenType: "None", baseVersion: value.baseVersion };
      if ((value.tokenType === "User" || value.tokenType === "Admin") && typeof value.value === "string")
        return {
          type: "Authenticate",
          tokenType: value.tokenType,
          value: value.value,
          baseVersion: value.baseVersion,
        };
      return undefined;
    case "Mutation":
    case "Action":
      return isCount(value.requestId) && typeof value.udfPath === "string"
        ? { type: value.type, requestId: value.requestId, udfPath: value.udfPath }
        : undefined;
    case "Event":
      return { type: "Event" };
    default:
      return undefined;
  }
}
