export type RequestFailure = "status" | "unreadable" | "business";

/** Why `request` rejected, when the server answered; a connection failure rejects with its own error. */
export class RequestError extends Error {
  override readonly name = "RequestError";

  constructor(
    message: string,
    readonly failure: RequestFailure,
    /** The HTTP status of the reply. */
    readonly status: number,
    /** The parsed reply, when there was one. */
    readonly reply?: unknown,
  ) {
    super(message);
  }
}
