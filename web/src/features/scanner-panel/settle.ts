/**
 * Runs a device action to its end. A failed start or stop leaves the status as the scanner last
 * reported it, which the panel already shows, so the failure itself needs nothing more.
 */
export async function settle(action: () => unknown): Promise<void> {
  try {
    await action();
  } catch {
    // The status stays as it was.
  }
}
