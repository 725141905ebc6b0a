import type { BodyOf } from "@kelto/contract";
import type { Locale } from "@/i18n/routing";
import type { DeviceInformation } from "./device-identity";
import type { PushToken } from "./web-push";

export type DeviceRegistrationBody = BodyOf<"/common/register-device-token">;

/** What "deviceToken" keeps of a registration: the bare marker, or the subscription's JSON text. */
export function storedTokenText(token: PushToken): string {
  return "marker" in token ? token.marker : JSON.stringify(token.subscription);
}

export function deviceRegistrationBody(
  token: PushToken,
  context: { desktop: boolean; locale: Locale; device: DeviceInformation; appVersion: number },
): DeviceRegistrationBody {
  const deviceToken =
    "marker" in token
      ? { error: token.marker }
      : {
          endpoint: token.subscription.endpoint ?? "",
          expirationTime: token.subscription.expirationTime ?? null,
          keys: { p256dh: token.subscription.keys?.p256dh ?? "", auth: token.subscription.keys?.auth ?? "" },
        };
  return {
    deviceToken,
    platform: context.desktop ? "desktop" : "web",
    lang: context.locale,
    device: context.device,
    appVersion: context.appVersion,
  };
}
