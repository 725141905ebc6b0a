// How code below the components (the REST client, operation hooks) asks for an alert toast
// without importing a component: it calls `alert`, and the toast host listens with `onAlert`.

export type AlertStatus = "success" | "warning" | "error" | "information" | "feature";

export type AlertPosition =
  "top-left" | "top-center" | "top-right" | "bottom-left" | "bottom-center" | "bottom-right";

export type AlertRequest = {
  /** One of `AlertStatus`; a reply's status passes through as it came, and any other word looks like an error. */
  status: AlertStatus | (string & {});
  message: string;
  position?: AlertPosition;
};

export type AlertListener = (request: AlertRequest) => void;

const listeners = new Set<AlertListener>();

// Alerts raised before the toast host has mounted (during the first render) wait for it.
const waiting: AlertRequest[] = [];
const waitingLimit = 10;

export function alert(request: AlertRequest): void {
  if (listeners.size === 0) {
    waiting.push(request);
    if (waiting.length > waitingLimit) waiting.shift();
    return;
  }
  for (const listener of listeners) listener(request);
}

/** Subscribes to alerts; returns the function that ends the subscription. */
export function onAlert(listener: AlertListener): () => void {
  listeners.add(listener);
  for (const request of waiting.splice(0)) listener(request);
  return () => {
    listeners.delete(listener);
  };
}
