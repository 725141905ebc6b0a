"use client";

import { useCallback, useEffect, useRef, useState } from "react";

export type DrawerPage<Item> = { items: Item[]; cursor: string | null; isDone: boolean } | null;

/** A drawer's page from a reply: its items, its cursor, and done when the reply says so or omits it. */
export function drawerPage<Item>(
  items: Item[] | undefined,
  payload: { cursor?: string | null; isDone?: boolean },
): DrawerPage<Item> {
  return { items: items ?? [], cursor: payload.cursor ?? null, isDone: payload.isDone ?? true };
}

/** A drawer's list: read from the start whenever it opens (or `restart` changes), then "Load More". */
export function useDrawerList<Item>(
  open: boolean,
  read: (cursor: string | null) => Promise<DrawerPage<Item>>,
  restart: unknown = null,
) {
  const [items, setItems] = useState<Item[]>([]);
  const [isDone, setIsDone] = useState(true);
  const [loading, setLoading] = useState(false);
  const cursor = useRef<string | null>(null);
  const generation = useRef(0);
  const readRef = useRef(read);
  readRef.current = read;

  const load = useCallback(async (append: boolean) => {
    const mine = append ? generation.current : ++generation.current;
    setLoading(true);
    const page = await readRef.current(append ? cursor.current : null);
    if (mine !== generation.current) return;
    setLoading(false);
    if (page === null) return;
    cursor.current = page.cursor;
    setIsDone(page.isDone);
    setItems((shown) => (append ? [...shown, ...page.items] : page.items));
  }, []);

  // biome-ignore lint/correctness/useExhaustiveDependencies: `restart` is a reason to read again
  useEffect(() => {
    if (!open) return;
    setItems([]);
    void load(false);
  }, [open, restart, load]);

  const more = useCallback(() => {
    if (!loading) void load(true);
  }, [loading, load]);

  /** Changes one item in place, as a reply came back for it. */
  const replace = useCallback((match: (item: Item) => boolean, next: (item: Item) => Item) => {
    setItems((shown) => shown.map((item) => (match(item) ? next(item) : item)));
  }, []);

  /** What the drawer frame shows of the list. */
  const frame = { count: items.length, loading, isDone, onMore: more };
  return { items, frame, replace };
}
