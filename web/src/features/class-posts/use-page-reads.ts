"use client";

import { useCallback, useRef, useState } from "react";

export type PageReply = { cursor: string | null; isDone: boolean } | null;

/**
 * One list's reads: the first page, and "more" with the last cursor. A "more" asked for while one
 * runs is dropped; a first-page read always starts, and the replies of reads it replaced are ignored.
 */
export function usePageReads(
  read: (cursor: string | null, append: boolean, wanted: () => boolean) => Promise<PageReply>,
) {
  const [loading, setLoading] = useState<"first" | "more" | null>(null);
  const generation = useRef(0);
  const busy = useRef(false);
  const cursor = useRef<string | null>(null);
  const readRef = useRef(read);
  readRef.current = read;

  const run = useCallback(async (append: boolean) => {
    if (append && busy.current) return;
    const mine = append ? generation.current : ++generation.current;
    busy.current = true;
    setLoading(append ? "more" : "first");
    try {
      const wanted = () => mine === generation.current;
      const page = await readRef.current(append ? cursor.current : null, append, wanted);
      if (page !== null && mine === generation.current) cursor.current = page.cursor;
    } finally {
      if (mine === generation.current) {
        busy.current = false;
        setLoading(null);
      }
    }
  }, []);

  const first = useCallback(() => run(false), [run]);
  const more = useCallback(() => run(true), [run]);
  return { loading, first, more };
}
