import { makeFunctionReference } from "convex/server";
import { useLiveQuery } from "./live-query";

export { RealtimeProvider } from "./realtime-client";

/** A message as the realtime service yields it: the fields the inbox reads, as sent. */
export interface LiveMessage {
  _id: string;
  owner: string;
  content: string;
  attachment?: unknown[];
  relationship?: string;
  _creationTime: number;
  editedAt?: number;
  isDeleted?: boolean;
}

export interface OnlineStatus {
  isOnline: boolean;
  /** Epoch milliseconds of the last connection; null while online or when never seen. */
  lastSeen: number | null;
}

const getNewMessage = makeFunctionReference<
  "query",
  { contactId: string; userId: string },
  LiveMessage | null
>("inbox:getNewMessage");
const getUserOnlineStatus = makeFunctionReference<
  "query",
  { targetUserId: string },
  Partial<OnlineStatus> | null
>("common:getUserOnlineStatus");

/** The newest message of the open conversation; undefined until known, null when it has none. */
export function useNewMessage(
  contactId: string | null | undefined,
  userId: string | null | undefined,
): LiveMessage | null | undefined {
  return useLiveQuery(getNewMessage, contactId && userId ? { contactId, userId } : "skip");
}

/** Whether the other party is online: offline until the service says otherwise. */
export function useOnlineStatus(targetUserId: string | null | undefined): OnlineStatus {
  const status = useLiveQuery(getUserOnlineStatus, targetUserId ? { targetUserId } : "skip");
  return {
    isOnline: status?.isOnline === true,
    lastSeen: typeof status?.lastSeen === "number" ? status.lastSeen : null,
  };
}
