import type { HandlerReply, HandlerRequest, MessageReply, OperationPath } from "@kelto/contract";
import type { Database } from "../database/open";
import type { AccountRow } from "../database/schema";
import { type Locale, type MessageKey, text } from "../messages";
import type { ChangeFeed } from "../realtime/change-feed";
import type { Release } from "../release";

/** The public addresses of the sandbox, with the port it listens on. */
export interface Origins {
  api: string;
  storage: string;
  /** The web site's origin, when the sandbox serves one. */
  site?: string;
}

/** What every handler may use, fixed when the sandbox starts. */
export interface Environment {
  db: Database;
  origins: Origins;
  release: Release;
  /** Where a printed password-reset link points: the interface's origin. */
  interfaceOrigin: string;
  /** The largest file an upload link admits, in bytes. */
  uploadLimit: number;
  /** Signs upload URLs; kept in the database so links survive a restart. */
  signingKey: Buffer;
  now(): number;
  /** Prints a line to the sandbox's terminal: verification codes, reset links. */
  announce(line: string): void;
  /** Where writes behind the live queries are told, so that their subscribers are updated. */
  changes: ChangeFeed;
}

export interface PublicContext extends Environment {
  locale: Locale;
}

export interface AccountContext extends PublicContext {
  account: AccountRow;
  /** The bearer token the request came with. */
  tokenId: string;
}

export interface SchoolContext extends AccountContext {
  schoolId: string;
}

export type SandboxContexts = { public: PublicContext; account: AccountContext; school: SchoolContext };

/** What a handler is called with: the body its operation validated and the context of its access level. */
export type Call<Path extends OperationPath> = HandlerRequest<Path, SandboxContexts>;
export type Reply<Path extends OperationPath> = HandlerReply<Path>;

/** A refusal in the request's language; every envelope admits it. */
export function refusal(context: PublicContext, key: MessageKey): MessageReply {
  return { status: "error", message: text(context.locale, key) };
}

export function said(context: PublicContext, key: MessageKey): string {
  return text(context.locale, key);
}
