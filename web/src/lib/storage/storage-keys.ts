/** Every key the interface keeps in local storage or cookies, so no two features pick the same one. */
export const storageKeys = {
  /** Through `appStorage` (stored as "kelto.token"). */
  token: "token",
  /** Through `appStorage` (stored as "kelto.sidebar_state"). */
  sidebarState: "sidebar_state",
  currentAccount: "currentAccount",
  accounts: "accounts",
  /** The signed-in user's own record, whose `school` names the school it works for. */
  userData: "user_data",
  themePreferences: "theme_preferences",
  theme: "theme",
  pinUnlockUntil: "pin_protection_unlock_until",
  deviceId: "deviceId",
  deviceToken: "deviceToken",
  scannerDevice: "attendance.scanner.device",
  scannerUsb: "attendance.scanner.usb",
  scannerUsbBaud: "attendance.scanner.usb.baud",
  regionalSettings: "settings_regional",
  /** Followed by the interface's version. */
  desktopReleaseDismissed: "landing.desktopRelease.dismissed.",
} as const;

/** The prefix of `appStorage` keys in local storage. */
export const appStoragePrefix = "kelto.";
