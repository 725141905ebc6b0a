import { useEffect, useState } from "react";
import { type DesktopShell, desktopShell } from "./shell";

export type ShellPresence =
  { kind: "pending" } | { kind: "absent" } | { kind: "present"; shell: DesktopShell };

/** "pending" until hydration: the build renders without a window, so it cannot know. */
export function useDesktopShell(): ShellPresence {
  const [presence, setPresence] = useState<ShellPresence>({ kind: "pending" });
  useEffect(() => {
    const shell = desktopShell();
    setPresence(shell ? { kind: "present", shell } : { kind: "absent" });
  }, []);
  return presence;
}
