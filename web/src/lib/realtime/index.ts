/** What the online-status query tells about a user. */
export type OnlineStatus = { isOnline: boolean; lastSeen?: number | null };

/**
 * The newest message of a conversation as the realtime deployment pushes it: null when it has none,
 * undefined while loading or when an argument is missing.
 */
export function useNewMessage(_contactId: string | undefined, _userId: string | undefined): unknown {
  return undefined;
}

/** Whether a user is online now; undefined while loading or without a user. */
export function useOnlineStatus(_targetUserId: string | undefined): OnlineStatus | undefined {
  return undefined;
}
