import { useEffect, useState } from "react";
import { failureText } from "@/lib/desktop/failure-text";
import { type HardwareCapabilities, readHardwareCapabilities } from "@/lib/desktop/hardware-capabilities";
import type { DesktopShell } from "@/lib/desktop/shell";

export type CapabilitiesState =
  | { kind: "loading" }
  | { kind: "ready"; capabilities: HardwareCapabilities }
  | { kind: "failed"; reason: string };

export function useHardwareCapabilities(shell: DesktopShell): CapabilitiesState {
  const [state, setState] = useState<CapabilitiesState>({ kind: "loading" });
  useEffect(() => {
    let current = true;
    shell
      .invoke("hardware_capabilities", {})
      .then(readHardwareCapabilities)
      .then(
        (capabilities) => {
          if (current) setState({ kind: "ready", capabilities });
        },
        (reason: unknown) => {
          if (current) setState({ kind: "failed", reason: failureText(reason) });
        },
      );
    return () => {
      current = false;
    };
  }, [shell]);
  return state;
}
