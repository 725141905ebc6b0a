import { alert } from "../alerts";
import { AppConfig, type AppLocale, developmentApiUrl } from "../app-config";
import { isRecord } from "../records";
import { tokenStore } from "../storage/token-store";
import { businessErrorText, defaultErrorText, transportErrorText } from "./default-texts";
import { currentLocale } from "./locale-path";
import { nativeFetch } from "./native-fetch";
import { loadPage } from "./page-load";
import { RequestError } from "./request-error";

export type RequestOptions = Omit<RequestInit, "method" | "body"> & {
  method?: string;
  /** The `locale` header; the page's locale when absent. */
  locale?: AppLocale;
  /** Never share an in-flight request, and never let another call share this one. */
  skipDebounce?: boolean;
};

/** The parsed reply (normally the envelope) and the HTTP response it came in. */
export type RequestResult = { response: unknown; res: Response };

// Identical calls made while one is pending share it: two panels asking for the same settings
// at mount cost one request. Keys leave the table when their request settles.
const inFlight = new Map<string, Promise<RequestResult>>();

// Reads sent ahead of the page that makes them (see `readAhead`): each goes to the first identical
// call, and is forgotten if none comes within the lifetime.
const readAheads = new Map<string, Promise<RequestResult>>();
const readAheadLifetimeMs = 10_000;
// Those of them whose reply has come: a component drawn after that takes it as it is first drawn
// (see `takeArrivedRead`) instead of drawing a placeholder and waiting for a promise.
const arrived = new Map<string, RequestResult>();

const callKey = (method: string, path: string, body: unknown) =>
  `${method}:${path}:${JSON.stringify(body ?? {})}`;

/** Calls a platform operation (or any absolute URL) and reads the reply envelope. */
export function request(path: string, body?: unknown, options: RequestOptions = {}): Promise<RequestResult> {
  const { method: askedMethod, locale: askedLocale, skipDebounce, ...fetchOptions } = options;
  const method = askedMethod ?? (body === undefined ? "GET" : "POST");
  if (skipDebounce) return send(path, body, method, askedLocale, fetchOptions);
  const key = callKey(method, path, body);
  const ahead = readAheads.get(key);
  if (ahead !== undefined) {
    readAheads.delete(key);
    arrived.delete(key);
    return ahead;
  }
  const pending = inFlight.get(key);
  if (pending !== undefined) return pending;
  const sent = send(path, body, method, askedLocale, fetchOptions).finally(() => {
    inFlight.delete(key);
  });
  inFlight.set(key, sent);
  return sent;
}

/**
 * Sends now a read that a page about to be drawn will make, so that its reply is on the way while
 * the page is built; the page's own identical call then takes it instead of sending again. Only
 * for a signed-in page: without a token nothing is sent.
 */
export function readAhead(path: string, body: unknown, method = "POST"): void {
  if (tokenStore.get() === null) return;
  const key = callKey(method, path, body);
  if (readAheads.has(key) || inFlight.has(key)) return;
  const sent = send(path, body, method, undefined, {});
  // The call that takes it hears how it went; one that nobody takes ends quietly.
  sent.then(
    (result) => {
      if (readAheads.get(key) === sent) arrived.set(key, result);
    },
    () => {},
  );
  readAheads.set(key, sent);
  setTimeout(() => {
    if (readAheads.get(key) !== sent) return;
    readAheads.delete(key);
    arrived.delete(key);
  }, readAheadLifetimeMs);
}

/**
 * The reply of an identical read sent ahead, if it has come: taken once, so that a later call
 * asks the platform again. Undefined while it is on the way, after it failed, and when none was sent.
 */
export function takeArrivedRead(path: string, body: unknown, method = "POST"): RequestResult | undefined {
  const key = callKey(method, path, body);
  const result = arrived.get(key);
  if (result === undefined) return undefined;
  arrived.delete(key);
  readAheads.delete(key);
  return result;
}

async function send(
  path: string,
  body: unknown,
  method: string,
  askedLocale: AppLocale | undefined,
  fetchOptions: RequestInit,
): Promise<RequestResult> {
  const url = path.startsWith("http") ? path : `${AppConfig.baseUrl || developmentApiUrl}${path}`;
  const locale = askedLocale ?? currentLocale();
  const headers: Record<string, string> = { "Content-Type": "application/json", locale };
  const token = tokenStore.get();
  if (token !== null) headers.Authorization = `Bearer ${token}`;

  const res = await nativeFetch(url, {
    credentials: "include",
    headers,
    method,
    ...(body === undefined ? {} : { body: JSON.stringify(body) }),
    ...fetchOptions,
  });

  if (res.status < 200 || res.status > 299) {
    if (res.status === 401) {
      tokenStore.clear();
      loadPage(`/${locale}/login`);
    }
    throw new RequestError(transportErrorText, "status", res.status);
  }

  let response: unknown;
  try {
    response = JSON.parse(await res.text()) as unknown;
  } catch {
    throw new RequestError(defaultErrorText, "unreadable", res.status);
  }

  if (isRecord(response) && response.status === "error") {
    const message = typeof response.message === "string" && response.message !== "" ? response.message : "";
    alert({ status: "error", message: message || defaultErrorText, position: "top-center" });
    throw new RequestError(message || businessErrorText, "business", res.status, response);
  }
  return { response, res };
}
