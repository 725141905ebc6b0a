/**
 * What changed in the data behind the live queries. Handlers that write a message or change who is
 * online tell the feed; the realtime server re-runs the queries that depend on it and pushes what
 * differs to its clients.
 */
export type Change =
  { kind: "message"; schoolId: string; conversationId: string } | { kind: "presence"; userId: string };

export interface ChangeFeed {
  tell(change: Change): void;
  /** Calls `listener` for every later change; the returned function stops it. */
  listen(listener: (change: Change) => void): () => void;
}

export function createChangeFeed(): ChangeFeed {
  const listeners = new Set<(change: Change) => void>();
  return {
    tell(change) {
      for (const listener of [...listeners]) listener(change);
    },
    listen(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
