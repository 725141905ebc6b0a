export { AppUpdateGate } from "./app-update-gate";
export { type AppUpdate, useAppUpdate } from "./update-context";
export { UpdateLine } from "./update-line";
