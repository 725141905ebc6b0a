export { sessionFetchBy } from "./fetch-by";
export {
  type AccountEntry,
  readSessionRecord,
  type SessionLocation,
  type SessionRecord,
} from "./session-record";
export {
  clearSession,
  onSessionChange,
  readAccounts,
  readSession,
  upsertAccount,
  writeAccounts,
  writeSession,
} from "./session-store";
