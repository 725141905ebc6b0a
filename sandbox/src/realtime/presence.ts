import { createHash } from "node:crypto";
import type { ChangeFeed } from "./change-feed";

export interface OnlineStatus {
  isOnline: boolean;
  /** When the user was last connected, epoch milliseconds; null while online or when never seen. */
  lastSeen: number | null;
}

/** Who is online: everyone with a connected client, and the seeded people as the sandbox plays them. */
export interface Presence {
  /** A client signed in as `userId` connected; the returned function says it left. */
  connect(userId: string): () => void;
  /** Plays a user who has no client here (a parent, a teacher) coming online or leaving. */
  set(userId: string, online: boolean): void;
  status(userId: string, kind: "person" | "account"): OnlineStatus;
}

const minute = 60_000;

/**
 * The students, parents and teachers have no client in the sandbox: each starts online or not by
 * its id, about one in three online, the others seen within the last few hours.
 */
export function playedStatus(userId: string, startedAt: number): OnlineStatus {
  const digest = createHash("sha256").update(userId).digest();
  const roll = digest.readUInt32BE(0);
  if (roll % 3 === 0) return { isOnline: true, lastSeen: null };
  return { isOnline: false, lastSeen: startedAt - (5 + (roll % 240)) * minute };
}

export function createPresence(changes: ChangeFeed, now: () => number): Presence {
  const startedAt = now();
  const connections = new Map<string, number>();
  const played = new Map<string, OnlineStatus>();
  const lastSeen = new Map<string, number>();

  const online = (userId: string) => (connections.get(userId) ?? 0) > 0;
  return {
    connect(userId) {
      const wasOnline = online(userId);
      connections.set(userId, (connections.get(userId) ?? 0) + 1);
      if (!wasOnline) changes.tell({ kind: "presence", userId });
      let left = false;
      return () => {
        if (left) return;
        left = true;
        const remaining = (connections.get(userId) ?? 1) - 1;
        if (remaining > 0) {
          connections.set(userId, remaining);
          return;
        }
        connections.delete(userId);
        lastSeen.set(userId, now());
        changes.tell({ kind: "presence", userId });
      };
    },
    set(userId, isOnline) {
      played.set(userId, { isOnline, lastSeen: isOnline ? null : now() });
      changes.tell({ kind: "presence", userId });
    },
    status(userId, kind) {
      if (online(userId)) return { isOnline: true, lastSeen: null };
      const playedNow = played.get(userId);
      if (playedNow !== undefined) return playedNow;
      if (kind === "person") return playedStatus(userId, startedAt);
      return { isOnline: false, lastSeen: lastSeen.get(userId) ?? null };
    },
  };
}
