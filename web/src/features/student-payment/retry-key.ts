import { useMemo, useRef } from "react";

/**
 * The retry key of a payment: the same while the very same payment is sent again (its reply may
 * have been lost on the way, after the platform stored it), a new one for any other payment.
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
