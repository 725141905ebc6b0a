// @vitest-environment happy-dom
import { getSettings, login } from "@kelto/contract";
import { QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { createElement, type ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "../alerts";
import { createQueryClient } from "./query-client";
import { request } from "./request";
import { operationHook, useOperation } from "./use-operation";

vi.mock("./request", () => ({ request: vi.fn() }));

function answer(response: unknown) {
  vi.mocked(request).mockResolvedValueOnce({ response, res: new Response(null, { status: 200 }) });
}

function wrapper({ children }: { children: ReactNode }) {
  return createElement(QueryClientProvider, { client: createQueryClient() }, children);
}

const alerts: Alert[] = [];
let stop: () => void;
beforeEach(() => {
  alerts.length = 0;
  stop = onAlert((shown) => alerts.push(shown));
});
afterEach(() => {
  stop();
  vi.mocked(request).mockReset();
});

const useLogin = operationHook(login);

describe("the page's cache", () => {
  it("keeps a call's reply for the component that sent it, and nothing once that component is gone", async () => {
    const client = createQueryClient();
    const own = ({ children }: { children: ReactNode }) =>
      createElement(QueryClientProvider, { client }, children);
    const { result, unmount } = renderHook(() => useOperation(getSettings), { wrapper: own });
    for (const code of ["1111", "2222", "3333"]) {
      answer({ status: "success", payload: { settings: { classroomCode: code } } });
      await act(() => result.current.mutateAsync({}));
    }
    // A scanning desk sends thousands of calls a day: only the last one is still watched.
    await waitFor(() => expect(client.getMutationCache().getAll()).toHaveLength(1));
    expect(result.current.data?.response).toMatchObject({ payload: { settings: { classroomCode: "3333" } } });
    unmount();
    await waitFor(() => expect(client.getMutationCache().getAll()).toHaveLength(0));
  });
});

describe("operation hooks", () => {
  it("send the operation's path, method and options with the body", async () => {
    answer({ status: "success", payload: { settings: {} } });
    const { result } = renderHook(() => useOperation(getSettings, { options: { locale: "ar" } }), {
      wrapper,
    });
    await act(() => result.current.mutateAsync({}));
    expect(request).toHaveBeenCalledWith("/classroom/get-settings", {}, { locale: "ar", method: "POST" });
  });

  it.each([
    ["a warning word", { status: "unverified" }, "warning"],
    ["no status at all", { payload: {} }, "warning"],
  ])("show the default error text, never the success text, for %s", async (_case, reply, status) => {
    answer(reply);
    const onSuccess = vi.fn();
    const onUnsuccessful = vi.fn();
    const { result } = renderHook(
      () => useLogin({ alert: { successText: "Login successful!" }, actions: { onSuccess, onUnsuccessful } }),
      { wrapper },
    );
    await act(() => result.current.mutateAsync({ identifier: "a", password: "b", keepMeLoggedIn: true }));
    expect(alerts).toEqual([
      {
        status,
        message: "An error occurred while processing your request. Please try again later.",
        position: "top-center",
      },
    ]);
    expect(onSuccess).not.toHaveBeenCalled();
    expect(onUnsuccessful).toHaveBeenCalledTimes(1);
  });

  it("show a success's own message first, then the page's success text", async () => {
    answer({ status: "success", message: "Bienvenue" });
    answer({ status: "success" });
    const { result } = renderHook(() => useLogin({ alert: { successText: "Login successful!" } }), {
      wrapper,
    });
    const body = { identifier: "a", password: "b", keepMeLoggedIn: true };
    await act(() => result.current.mutateAsync(body));
    await act(() => result.current.mutateAsync(body));
    expect(alerts.map((shown) => [shown.status, shown.message])).toEqual([
      ["success", "Bienvenue"],
      ["success", "Login successful!"],
    ]);
  });

  it("hand a page only the payload fields that fit the contract", async () => {
    answer({
      status: "success",
      payload: { settings: { classroomCode: "1234" }, stray: 1 },
    });
    answer({ status: "success", payload: { settings: "not a record" } });
    const payloads: unknown[] = [];
    const { result } = renderHook(
      () =>
        useOperation(getSettings, {
          alert: false,
          actions: { onSuccess: (payload) => payloads.push(payload) },
        }),
      { wrapper },
    );
    await act(() => result.current.mutateAsync({}));
    await act(() => result.current.mutateAsync({}));
    expect(payloads).toEqual([{ settings: { classroomCode: "1234" } }, {}]);
    expect(alerts).toEqual([]);
  });

  it("leave a rejection to the error state and onError, without a toast of their own", async () => {
    vi.mocked(request).mockRejectedValueOnce(new Error("Network or authentication error"));
    const onError = vi.fn();
    const { result } = renderHook(() => useOperation(getSettings, { actions: { onError } }), { wrapper });
    act(() => result.current.mutate({}));
    await waitFor(() => expect(result.current.isError).toBe(true));
    expect(onError).toHaveBeenCalledWith(new Error("Network or authentication error"));
    expect(alerts).toEqual([]);
  });
});
