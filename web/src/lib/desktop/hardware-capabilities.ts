export const capabilityNames = ["qrScanner", "fingerprint", "cardReader", "labelPrinter"] as const;

export type CapabilityName = (typeof capabilityNames)[number];

/** What this build of the program can drive; each flag is true only when the program says so. */
export type HardwareCapabilities = Record<CapabilityName, boolean>;

export function readHardwareCapabilities(reply: unknown): HardwareCapabilities {
  if (typeof reply !== "object" || reply === null || Array.isArray(reply)) {
    throw new Error(`unexpected reply to hardware_capabilities: ${JSON.stringify(reply)}`);
  }
  const fields = reply as Record<string, unknown>;
  return Object.fromEntries(
    capabilityNames.map((name) => [name, fields[name] === true]),
  ) as HardwareCapabilities;
}
