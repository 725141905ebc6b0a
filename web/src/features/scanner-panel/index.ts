export { HardwareIndicator } from "./hardware-indicator";
