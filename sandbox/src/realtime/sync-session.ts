import {
  type ClientMessage,
  canonicalPath,
  encodeTimestamp,
  type JsonValue,
  type ServerMessage,
  type StateModification,
  type StateVersion,
} from "./protocol";

/** What a query answered: a value, or the message of its failure. */
export type QueryOutcome = { value: JsonValue } | { error: string };

/** What a session needs from the server around it; `Identity` is whoever a token signs in. */
export interface SessionServices<Identity> {
  /** The identity a bearer token signs in, or undefined when the token is refused. */
  authenticate(token: string): Identity | undefined;
  run(udfPath: string, args: JsonValue, identity: Identity | null): QueryOutcome;
  /** A timestamp later than every earlier one, for the versions of the state. */
  nextTimestamp(): bigint;
}

interface Subscription {
  udfPath: string;
  args: JsonValue;
  /** The outcome last sent, as text, so that a re-run sends only what changed. */
  sent: string;
}

export interface SessionReply {
  messages: ServerMessage[];
  /** The client broke the protocol: the connection is to be closed after the messages. */
  close?: boolean;
}

/**
 * One client connection's side of the sync protocol: its set of queries with their last results,
 * its identity, and the version of the state the client holds. It only computes the replies; the
 * socket around it sends them.
 */
export class SyncSession<Identity> {
  private readonly queries = new Map<number, Subscription>();
  private identity: Identity | null = null;
  private version = { querySet: 0, identity: 0, ts: 0n };

  constructor(private readonly services: SessionServices<Identity>) {}

  /** Who the connection is signed in as. */
  get signedIn(): Identity | null {
    return this.identity;
  }

  receive(message: ClientMessage | undefined): SessionReply {
    if (message === undefined) return fatal("The message is not one of the sync protocol.");
    switch (message.type) {
      case "Connect":
      case "Event":
        return { messages: [] };
      case "Mutation":
        return {
          messages: [
            { ...refusedRequest(message.udfPath), type: "MutationResponse", requestId: message.requestId },
          ],
        };
      case "Action":
        return {
          messages: [
            { ...refusedRequest(message.udfPath), type: "ActionResponse", requestId: message.requestId },
          ],
        };
      case "ModifyQuerySet": {
        if (message.baseVersion !== this.version.querySet)
          return fatal(`The query set is at version ${this.version.querySet}, not ${message.baseVersion}.`);
        const modifications: StateModification[] = [];
        for (const change of message.modifications) {
          if (change.type === "Remove") {
            this.queries.delete(change.queryId);
            modifications.push({ type: "QueryRemoved", queryId: change.queryId });
            continue;
          }
          const subscription: Subscription = {
            udfPath: canonicalPath(change.udfPath),
            args: change.args[0] ?? {},
            sent: "",
          };
          this.queries.set(change.queryId, subscription);
          modifications.push(this.rerun(change.queryId, subscription));
        }
        return { messages: [this.transition({ querySet: message.newVersion }, modifications)] };
      }
      case "Authenticate": {
        if (message.baseVersion !== this.version.identity)
          return fatal(`The identity is at version ${this.version.identity}, not ${message.baseVersion}.`);
        let identity: Identity | null = null;
        if (message.tokenType !== "None") {
          const signedIn =
            message.tokenType === "User" ? this.services.authenticate(message.value) : undefined;
          if (signedIn === undefined) {
            return {
              messages: [
                {
                  type: "AuthError",
                  error: "The token is not valid: sign in again.",
                  baseVersion: message.baseVersion,
                  authUpdateAttempted: true,
                },
              ],
            };
          }
          identity = signedIn;
        }
        this.identity = identity;
        // Every query answers for the new identity; the transition confirms it even if none changed.
        return {
          messages: [
            this.transition(
              { identity: message.baseVersion + 1 },
              this.changed(() => true),
            ),
          ],
        };
      }
    }
  }

  /** Re-runs the queries that `affected` picks and gives the transition of those whose result changed. */
  refresh(affected: (udfPath: string, args: JsonValue) => boolean): ServerMessage[] {
    const modifications = this.changed(affected);
    return modifications.length === 0 ? [] : [this.transition({}, modifications)];
  }

  private changed(affected: (udfPath: string, args: JsonValue) => boolean): StateModification[] {
    const modifications: StateModification[] = [];
    for (const [queryId, subscription] of this.queries) {
      if (!affected(subscription.udfPath, subscription.args)) continue;
      const before = subscription.sent;
      const modification = this.rerun(queryId, subscription);
      if (subscription.sent !== before) modifications.push(modification);
    }
    return modifications;
  }

  private rerun(queryId: number, subscription: Subscription): StateModification {
    const outcome = this.services.run(subscription.udfPath, subscription.args, this.identity);
    subscription.sent = JSON.stringify(outcome);
    return "error" in outcome
      ? { type: "QueryFailed", queryId, errorMessage: outcome.error, logLines: [], journal: null }
      : { type: "QueryUpdated", queryId, value: outcome.value, logLines: [], journal: null };
  }

  private transition(
    next: Partial<Pick<StateVersion, "querySet" | "identity">>,
    modifications: StateModification[],
  ): ServerMessage {
    const start = this.version;
    const end = {
      querySet: next.querySet ?? start.querySet,
      identity: next.identity ?? start.identity,
      ts: this.services.nextTimestamp(),
    };
    this.version = end;
    return {
      type: "Transition",
      startVersion: { querySet: start.querySet, identity: start.identity, ts: encodeTimestamp(start.ts) },
      endVersion: { querySet: end.querySet, identity: end.identity, ts: encodeTimestamp(end.ts) },
      modifications,
    };
  }
}

function fatal(error: string): SessionReply {
  return { messages: [{ type: "FatalError", error }], close: true };
}

function refusedRequest(udfPath: string) {
  return {
    success: false as const,
    result: `Could not find public function for '${canonicalPath(udfPath)}': only live queries are served here.`,
    logLines: [],
  };
}
