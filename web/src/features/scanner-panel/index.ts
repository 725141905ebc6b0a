export { ScannerPanel } from "./scanner-panel";
export type { ScannerPanelSource } from "./scanner-source";
