import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { createDesktopBridge } from "./bridge-desktop";
import type { DesktopShell } from "./shell";

// The bridge and the program's command dispatcher are two halves of one contract: a name spelt
// differently on one side is only found when a user presses the button. Both sides are read here,
// the program's from its sources, the bridge's by calling every one of its methods.
const desktopSources = join(__dirname, "../../../../desktop/src");

function nativeCommands(): string[] {
  const dispatcher = readFileSync(join(desktopSources, "lib/dispatch.cpp"), "utf8");
  const table = dispatcher.slice(dispatcher.indexOf("command_table"));
  return [...table.matchAll(/\{"([a-z_]+)", CommandRuns::/g)].map((match) => match[1] as string);
}

function nativeEvents(): string[] {
  const names = new Set<string>();
  const walk = (directory: string) => {
    for (const entry of readdirSync(directory, { withFileTypes: true })) {
      const path = join(directory, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (/\.(cpp|hpp)$/.test(entry.name)) {
        for (const match of readFileSync(path, "utf8").matchAll(/"((?:net|hardware|updater):\/\/[a-z-]+)"/g))
          names.add(match[1] as string);
      }
    }
  };
  walk(desktopSources);
  return [...names];
}

async function bridgeUse() {
  const commands = new Set<string>();
  const events = new Set<string>();
  const shell: DesktopShell = {
    invoke: async (command) => {
      commands.add(command);
      return null;
    },
    listen: async (event) => {
      events.add(event);
      return () => {};
    },
    currentWindow: () => ({ requestUserAttention: async () => null }),
  };
  const bridge = createDesktopBridge(() => shell);
  for (const method of Object.values(bridge)) {
    if (typeof method !== "function") continue;
    // Every method takes at most two plain arguments; an event method's first is its callback.
    await (method as (a: unknown, b?: unknown) => Promise<unknown>)(() => {}, undefined);
  }
  return { commands: [...commands], events: [...events] };
}

describe("the bridge and the program's command table", () => {
  it("name the same commands and the same events", async () => {
    const native = nativeCommands();
    const { commands, events } = await bridgeUse();
    expect(native.length).toBeGreaterThan(20);
    expect([...commands].sort()).toEqual([...native].sort());
    expect([...events].sort()).toEqual(nativeEvents().sort());
  });
});
