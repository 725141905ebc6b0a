export { ConnectivityGate } from "./connectivity-gate";
