export { formatBytes } from "./bytes";
export { formatMoney } from "./money";
export { formatVersion, parseVersion } from "./version";
