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

export function alert(request: Alert): void {
  for (const listener of listeners) {
    try {
      listener(request);
    } catch (error) {
      console.error("Alert listener failed:", error);
    }
  }
}

/** Returns the function that stops listening. */
export function onAlert(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
