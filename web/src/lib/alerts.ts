/**
 * How code without components asks for an alert toast: the REST client and the operation hooks call
 * `alert`, and the page's toast host, which is a component, listens with `onAlert`.
 */

export type AlertStatus = "success" | "warning" | "error" | "information" | "feature";

export type AlertPosition =
  "top-left" | "top-center" | "top-right" | "bottom-left" | "bottom-center" | "bottom-right";

export type Alert = { status: AlertStatus | (string & {}); message: string; position?: AlertPosition };

type Listener = (alert: Alert) => void;

const listeners = new Set<Listener>();

// An alert raised before the toast host has mounted (a page's first effect, say) waits for it.
const waiting: Alert[] = [];
const mostWaiting = 10;

export function alert(request: Alert): void {
  if (listeners.size === 0) {
    if (waiting.length === mostWaiting) waiting.shift();
    waiting.push(request);
    return;
  }
  deliver(request);
}

function deliver(request: Alert): void {
  for (const listener of listeners) {
    try {
      listener(request);
    } catch (error) {
      console.error("Alert listener failed:", error);
    }
  }
}

/** Returns the function that stops listening. The first listener also gets the alerts that waited. */
export function onAlert(listener: Listener): () => void {
  listeners.add(listener);
  for (const request of waiting.splice(0)) deliver(request);
  return () => {
    listeners.delete(listener);
  };
}
