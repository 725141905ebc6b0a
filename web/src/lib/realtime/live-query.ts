import { useConvex } from "convex/react";
import type { DefaultFunctionArgs, FunctionReference } from "convex/server";
import { useCallback, useMemo, useSyncExternalStore } from "react";
import { signInRealtime } from "./realtime-auth";

type LiveQuery<Args extends DefaultFunctionArgs, Result> = FunctionReference<"query", "public", Args, Result>;

/**
 * The latest result of a live query, undefined while it loads, when it is skipped, when it failed
 * and in a build without a realtime service: a live query only ever adds to what the page shows.
 */
export function useLiveQuery<Args extends DefaultFunctionArgs, Result>(
  query: LiveQuery<Args, Result>,
  args: Args | "skip",
): Result | undefined {
  const client = useConvex();
  const key = args === "skip" ? null : JSON.stringify(args);
  const watch = useMemo(
    () =>
      client === undefined || key === null
        ? null
        : client.watchQuery(query as FunctionReference<"query">, JSON.parse(key) as DefaultFunctionArgs),
    [client, query, key],
  );
  const subscribe = useCallback(
    (changed: () => void) => {
      if (client === undefined || watch === null) return () => {};
      signInRealtime(client);
      return watch.onUpdate(changed);
    },
    [client, watch],
  );
  const current = useCallback(() => {
    try {
      return watch?.localQueryResult() as Result | undefined;
    } catch {
      // A refused or failed query reads as no result; the page keeps what it has.
      return undefined;
    }
  }, [watch]);
  return useSyncExternalStore(subscribe, current, () => undefined);
}
