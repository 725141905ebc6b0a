// @vitest-environment happy-dom
import { act, renderHook } from "@testing-library/react";
import { ConvexProvider, type ConvexReactClient } from "convex/react";
import { getFunctionName } from "convex/server";
import { createElement, type ReactNode } from "react";
import { beforeEach, describe, expect, it } from "vitest";
import { writeSession } from "../session";
import { tokenStore } from "../storage";
import { useNewMessage, useOnlineStatus } from "./index";

/** A stand-in for the realtime client: it records what is watched and signed in, and yields on demand. */
function fakeRealtime() {
  const listeners = new Set<() => void>();
  let outcome: { value: unknown } | { error: Error } = { value: undefined };
  const watched: { name: string; args: unknown }[] = [];
  const tokens: (string | null)[] = [];
  const events: string[] = [];
  const client = {
    watchQuery(query: Parameters<typeof getFunctionName>[0], args: unknown) {
      watched.push({ name: getFunctionName(query), args });
      return {
        onUpdate(listener: () => void) {
          events.push("subscribe");
          listeners.add(listener);
          return () => listeners.delete(listener);
        },
        localQueryResult() {
          if ("error" in outcome) throw outcome.error;
          return outcome.value;
        },
      };
    },
    setAuth(fetchToken: () => Promise<string | null>) {
      events.push("sign in");
      void fetchToken().then((token) => tokens.push(token));
    },
  };
  const settle = (next: typeof outcome) => {
    outcome = next;
    act(() => {
      for (const listener of listeners) listener();
    });
  };
  return {
    watched,
    tokens,
    events,
    yields: (value: unknown) => settle({ value }),
    fails: () => settle({ error: new Error("Not signed in") }),
    wrapper: ({ children }: { children: ReactNode }) =>
      createElement(ConvexProvider, { client: client as unknown as ConvexReactClient }, children),
  };
}

beforeEach(() => {
  localStorage.clear();
  tokenStore.set("token-of-the-school");
});

describe("live queries", () => {
  it("watch nothing until both ids are known, then sign in before the first subscription", async () => {
    const realtime = fakeRealtime();
    const { result, rerender } = renderHook(
      ({ contactId, userId }: { contactId?: string; userId?: string }) => useNewMessage(contactId, userId),
      {
        wrapper: realtime.wrapper,
        initialProps: { contactId: "c1" } as { contactId?: string; userId?: string },
      },
    );
    expect(realtime.watched).toEqual([]);
    expect(result.current).toBeUndefined();

    rerender({ contactId: "c1", userId: "u1" });
    expect(realtime.watched).toEqual([
      { name: "inbox:getNewMessage", args: { contactId: "c1", userId: "u1" } },
    ]);
    expect(realtime.events).toEqual(["sign in", "subscribe"]);
    await Promise.resolve();
    expect(realtime.tokens).toEqual(["token-of-the-school"]);

    const message = { _id: "m1", owner: "p1", content: "Bonjour", _creationTime: 1 };
    realtime.yields(message);
    expect(result.current).toBe(message);
    realtime.yields(null);
    expect(result.current).toBeNull();
  });

  it("read a failed query as no result, and the online status as offline", () => {
    const realtime = fakeRealtime();
    const { result } = renderHook(
      () => ({ message: useNewMessage("c1", "u1"), status: useOnlineStatus("p1") }),
      {
        wrapper: realtime.wrapper,
      },
    );
    realtime.yields({ isOnline: true, lastSeen: null });
    expect(result.current.status).toEqual({ isOnline: true, lastSeen: null });
    realtime.fails();
    expect(result.current).toEqual({ message: undefined, status: { isOnline: false, lastSeen: null } });
  });

  it("without a realtime service the page reads nothing and keeps working", () => {
    const { result } = renderHook(() => ({
      message: useNewMessage("c1", "u1"),
      status: useOnlineStatus("p1"),
    }));
    expect(result.current).toEqual({ message: undefined, status: { isOnline: false, lastSeen: null } });
  });

  it("sign in again when another account's token is stored", () => {
    const realtime = fakeRealtime();
    renderHook(() => useOnlineStatus("p1"), { wrapper: realtime.wrapper });
    const signIns = () => realtime.events.filter((event) => event === "sign in").length;
    expect(signIns()).toBe(1);
    writeSession({ _id: "u1", name: "École" } as Parameters<typeof writeSession>[0]);
    expect(signIns()).toBe(1);
    tokenStore.set("token-of-the-branch");
    writeSession({ _id: "u2", name: "Annexe" } as Parameters<typeof writeSession>[0]);
    expect(signIns()).toBe(2);
  });
});
