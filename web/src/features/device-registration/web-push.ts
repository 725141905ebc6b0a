/** Why a device sends no push subscription; stored as the bare word, sent as {error: word}. */
export type PushMarker =
  "desktop-no-push" | "web-no-push" | "web-no-permission" | "web-no-push-manager" | "web-push-error";

/** What a registration sends as its device token. */
export type PushToken = { marker: PushMarker } | { subscription: PushSubscriptionJSON };

/** The pieces of the browser the web-push path uses, passed in so that tests can stand in for them. */
export type PushEnvironment = {
  notification: Pick<typeof Notification, "permission" | "requestPermission"> | undefined;
  serviceWorker: Pick<ServiceWorkerContainer, "register" | "ready"> | undefined;
  userAgent: string;
  log: Pick<Console, "warn" | "log" | "error">;
};

/** The platform's web-push application-server key: a P-256 public key, base64url without padding. */
export const applicationServerKey =
  "BI0xuD11Iqd-bUDdKykgP3pxuR-E_TPIFtdKDZjCgGlj-pPLDJhwdZftvkCkzrlUBLrjSUDFDqNYDtXsYvJe15A";

export function browserPushEnvironment(): PushEnvironment {
  return {
    notification: typeof Notification === "undefined" ? undefined : Notification,
    serviceWorker:
      typeof navigator !== "undefined" && "serviceWorker" in navigator ? navigator.serviceWorker : undefined,
    userAgent: typeof navigator === "undefined" ? "" : navigator.userAgent,
    log: console,
  };
}

export function isSafari(userAgent: string): boolean {
  return userAgent.includes("Safari") && !userAgent.includes("Chrome") && !userAgent.includes("Android");
}

/** Safari asks for notification permission only from a user's gesture. */
export function mustWaitForGesture(environment: PushEnvironment): boolean {
  return (
    environment.notification !== undefined &&
    environment.serviceWorker !== undefined &&
    isSafari(environment.userAgent) &&
    environment.notification.permission !== "granted"
  );
}

export function base64UrlBytes(text: string): Uint8Array<ArrayBuffer> {
  const padded = text.padEnd(text.length + ((4 - (text.length % 4)) % 4), "=");
  const binary = atob(padded.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = new Uint8Array(new ArrayBuffer(binary.length));
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

/** Asks in the promise form where the browser offers it, else through the old callback. */
function askPermission(notification: NonNullable<PushEnvironment["notification"]>) {
  return new Promise<NotificationPermission>((resolve, reject) => {
    try {
      const answer = notification.requestPermission(resolve);
      if (answer !== undefined && typeof answer.then === "function") answer.then(resolve, reject);
    } catch (error) {
      reject(error);
    }
  });
}

/**
 * The web path of device registration once permission may be asked: a fresh push subscription, or
 * the marker that says why there is none. It never throws.
 */
export async function webPushToken(environment: PushEnvironment): Promise<PushToken> {
  const { notification, serviceWorker, log } = environment;
  if (notification === undefined || serviceWorker === undefined) return { marker: "web-no-push" };
  try {
    let permission = notification.permission;
    if (permission !== "granted") {
      try {
        permission = await askPermission(notification);
      } catch (error) {
        log.error("Permission request failed:", error);
        permission = "denied";
      }
    }
    if (permission !== "granted") return { marker: "web-no-permission" };
    await serviceWorker.register("/sw.js");
    const registration = await serviceWorker.ready;
    const pushManager = registration.pushManager;
    if (pushManager === undefined || pushManager === null) return { marker: "web-no-push-manager" };
    const key = base64UrlBytes(applicationServerKey);
    const existing = await pushManager.getSubscription();
    if (existing !== null) await existing.unsubscribe();
    const subscription = await pushManager.subscribe({ userVisibleOnly: true, applicationServerKey: key });
    return { subscription: subscription.toJSON() };
  } catch (error) {
    log.error("Web push subscription failed:", error);
    return { marker: "web-push-error" };
  }
}

/** Safari's path, from the user's first click or touch: ask, then subscribe as elsewhere. */
export async function webPushTokenAfterGesture(environment: PushEnvironment): Promise<PushToken> {
  const { notification, log } = environment;
  if (notification === undefined) return { marker: "web-no-push" };
  log.log("User interaction detected: requesting permission on Safari...");
  try {
    const permission = await notification.requestPermission();
    log.log("Safari permission result:", permission);
    if (permission !== "granted") return { marker: "web-no-permission" };
  } catch (error) {
    log.error("Safari permission request on interaction failed:", error);
    return { marker: "web-push-error" };
  }
  return webPushToken(environment);
}
