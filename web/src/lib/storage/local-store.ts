/**
 * Plain local-storage keys. Storage may be missing (build-time rendering), refused (privacy settings)
 * or full; none of that is worth a blank page, so reads then yield nothing and writes are skipped.
 */

function storage(): Storage | undefined {
  try {
    return typeof window === "undefined" ? undefined : (window.localStorage ?? undefined);
  } catch {
    return undefined;
  }
}

export const localStore = {
  get(key: string): string | null {
    try {
      return storage()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  },
  /** True when the value was stored. */
  set(key: string, value: string): boolean {
    try {
      const target = storage();
      if (target === undefined) return false;
      target.setItem(key, value);
      return true;
    } catch {
      return false;
    }
  },
  remove(key: string): void {
    try {
      storage()?.removeItem(key);
    } catch {
      // Nothing stored can be removed from storage that cannot be reached.
    }
  },
  /** The parsed JSON under `key`, or null when it is missing or damaged. */
  getJson(key: string): unknown {
    const text = localStore.get(key);
    if (text === null) return null;
    try {
      return JSON.parse(text) as unknown;
    } catch {
      return null;
    }
  },
  setJson(key: string, value: unknown): boolean {
    return localStore.set(key, JSON.stringify(value));
  },
};
