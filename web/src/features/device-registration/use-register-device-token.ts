import { registerDeviceToken, type VersionCheck } from "@kelto/contract";
import type { Locale } from "@/i18n/routing";
import { useOperation } from "@/lib/request";

/** Registers the device; a successful reply hands its version check (or null) to the update gate. */
export function useRegisterDeviceToken({
  options,
  actions,
}: {
  options: { locale: Locale };
  actions: { onVersionCheck: (check: VersionCheck | null) => void };
}) {
  return useOperation(registerDeviceToken, {
    options,
    alert: false,
    actions: { onSuccess: (payload) => actions.onVersionCheck(payload?.versionCheck ?? null) },
  });
}
