export { getClassroomSettings, verifyClassroomCode } from "./classroom-settings";
export { MaskedValue } from "./masked-value";
export { PinDialog } from "./pin-dialog";
export { PinGate } from "./pin-gate";
export { lockPin, setPinConfig, unlock, usePinLock } from "./pin-lock";
export { PinProtectionProvider } from "./pin-protection-provider";
