import type { Unsubscribe } from "@/lib/desktop/bridge";

/**
 * Subscribes to a native event until the returned function is called. A subscription that is
 * registered only after that is ended as soon as it is.
 */
export function follow<Payload>(
  subscribe: (callback: (payload: Payload) => void) => Promise<Unsubscribe>,
  onPayload: (payload: Payload) => void,
): () => void {
  let ended = false;
  let unsubscribe: Unsubscribe | undefined;
  subscribe((payload) => {
    if (!ended) onPayload(payload);
  }).then(
    (stop) => {
      if (ended) stop();
      else unsubscribe = stop;
    },
    () => {
      // Without the event the status stays as last fetched.
    },
  );
  return () => {
    ended = true;
    unsubscribe?.();
  };
}

/** Runs `read` and hands its answer to `apply` while `isLive` holds; a failure changes nothing. */
export function fetchInto<Value>(
  read: () => Promise<Value>,
  apply: (value: Value) => void,
  isLive: () => boolean,
) {
  read().then(
    (value) => {
      if (isLive()) apply(value);
    },
    () => {},
  );
}
