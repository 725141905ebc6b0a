import type { VersionCheck } from "@kelto/contract";

/** The desktop release the sandbox offers, and the oldest version it still lets run. */
export interface Release {
  latestVersion: string;
  minimumVersion: string;
  /** Bytes of the installer it serves, so that a download shows progress. */
  installerSize: number;
}

/** The version the interface is built as: with the defaults no update is offered. */
export const currentRelease: Release = {
  latestVersion: "2.2.8",
  minimumVersion: "2.2.8",
  installerSize: 2 << 20,
};

/** major × 1,000,000 + minor × 1,000 + patch; a missing or unreadable piece counts 0. */
export function parseVersion(version: string): number {
  const [major, minor, patch] = version.split(".").map((piece) => {
    const value = Number.parseInt(piece, 10);
    return Number.isNaN(value) ? 0 : value;
  });
  return (major ?? 0) * 1_000_000 + (minor ?? 0) * 1_000 + (patch ?? 0);
}

export function installerFileName(version: string): string {
  return `Kelto_${version}_x64-setup`;
}

/** What a desktop at `appVersion` is told, or nothing when it runs the latest version. */
export function versionCheckFor(
  appVersion: number,
  release: Release,
  storageOrigin: string,
): VersionCheck | undefined {
  if (appVersion >= parseVersion(release.latestVersion)) return undefined;
  return {
    latestVersion: parseVersion(release.latestVersion),
    // Below the minimum the desktop may not go on without the update.
    updateRequired: appVersion < parseVersion(release.minimumVersion),
    downloadUrl: `${storageOrigin}/releases/${installerFileName(release.latestVersion)}`,
  };
}

/**
 * A stand-in installer: a shell script that writes how it was started to "installer.log" beside
 * itself and ends. The comment lines after `exit` only give the file its size.
 */
export function installerBytes(release: Release): Buffer {
  const script = [
    "#!/bin/sh",
    `# Kelto ${release.latestVersion} installer (sandbox).`,
    'printf \'%s %s\\n\' "$(date -u +%Y-%m-%dT%H:%M:%SZ)" "$*" >> "$(dirname "$0")/installer.log"',
    "exit 0",
    "",
  ].join("\n");
  const head = Buffer.from(script);
  const fillerLine = `#${"-".repeat(62)}\n`;
  const filler = Buffer.from(
    fillerLine.repeat(Math.ceil(Math.max(0, release.installerSize - head.length) / 64)),
  );
  return Buffer.concat([head, filler]).subarray(0, Math.max(release.installerSize, head.length));
}
