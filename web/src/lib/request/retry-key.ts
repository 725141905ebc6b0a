"use client";

import { useMemo, useRef } from "react";

/**
 * The retry key of a call that records something, such as a payment or a registration: the same
 * while the very same body is sent again (its reply may have been lost on the way, after the
 * platform stored it), a new one for any other body or once `forget` is called after a success.
 */
export function useRetryKey(): { keyFor: (body: unknown) => string; forget: () => void } {
  const last = useRef<{ body: string; key: string } | null>(null);
  return useMemo(
    () => ({
      keyFor(body: unknown) {
        const text = JSON.stringify(body);
        if (last.current?.body !== text) last.current = { body: text, key: crypto.randomUUID() };
        return last.current.key;
      },
      forget() {
        last.current = null;
      },
    }),
    [],
  );
}
