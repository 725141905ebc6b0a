// The front desk the scan figures of `make bench` are measured at: the demo school on a sandbox
// of its own, a serial scanner, and the program signed in with the scanner listening.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { connectUsbScanner, deviceOptions, startUsbScanner, type UsbScanner } from "./attendance-devices";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn } from "./pages";
import { startWindowSandbox } from "./sandbox-process";
import { openSchoolFixture, type SchoolFixture } from "./school-fixture";

export interface ScanningDesk {
  readonly school: SchoolFixture;
  readonly serial: UsbScanner;
  /** Launches the program with a home of its own, signs in and connects the scanner. */
  open(): Promise<{ kelto: KeltoWindow; token: string }>;
  /** Ends the window, the scanner and the sandbox, and removes what they kept. */
  close(): Promise<void>;
}

export async function openScanningDesk(name: string): Promise<ScanningDesk> {
  const sandbox = await startWindowSandbox();
  const school = openSchoolFixture(sandbox.database);
  const scratch = await mkdtemp(path.join(tmpdir(), `kelto-${name}-`));
  const serial = await startUsbScanner("serial");
  let kelto: KeltoWindow | undefined;
  return {
    school,
    serial,
    async open() {
      kelto = await launchKelto(deviceOptions({ scanner: serial, home: path.join(scratch, "home") }));
      const token = await signIn(kelto);
      await connectUsbScanner(kelto, serial);
      return { kelto, token };
    },
    async close() {
      await kelto?.close();
      await serial.stop();
      school.close();
      await sandbox.close();
      await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
}
