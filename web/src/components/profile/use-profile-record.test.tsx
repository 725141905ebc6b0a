// @vitest-environment happy-dom
import { getUserProfile } from "@kelto/contract";
import { act, cleanup, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import { WithProfileCatalogue } from "./profile-test-catalogue";
import { useProfileRecord } from "./use-profile-record";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Pending = { body: unknown; resolve: (response: unknown) => void };
let pending: Pending[] = [];
beforeEach(() => {
  pending = [];
  vi.useFakeTimers();
  vi.mocked(request).mockImplementation(
    (_path, body) =>
      new Promise((resolve) => {
        pending.push({ body, resolve: (response) => resolve({ response, res: new Response() }) });
      }),
  );
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const wrapper = ({ children }: { children: ReactNode }) => (
  <WithProfileCatalogue>{children}</WithProfileCatalogue>
);

function renderRecord(id: string | null) {
  return renderHook(
    ({ id }) =>
      useProfileRecord({
        id,
        operation: getUserProfile,
        bodyOf: (targetUserId) => ({ targetUserId }),
        pick: (response) => (response as { user?: { name: string } }).user,
      }),
    { wrapper, initialProps: { id } },
  );
}

/** Lets the mutation send and its reply settle. */
const settle = () => act(() => vi.advanceTimersByTimeAsync(0));

describe("profile record", () => {
  it.each([
    ["a reply without the record", { status: "success" }],
    ["a refusal", { status: "failed", message: "Not yours" }],
  ])("shows the error state for %s", async (_case, response) => {
    const { result } = renderRecord("s1");
    await settle();
    expect(result.current.state).toBe("loading");
    pending[0]?.resolve(response);
    await settle();
    expect(result.current.state).toBe("error");
  });

  it("shows the error state at once without an id, and sends nothing", async () => {
    const { result } = renderRecord(null);
    await settle();
    expect(result.current.state).toBe("error");
    expect(pending).toHaveLength(0);
  });

  it("gives up after ten seconds unless the record arrived", async () => {
    const { result } = renderRecord("s1");
    await act(() => vi.advanceTimersByTimeAsync(9_999));
    expect(result.current.state).toBe("loading");
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(result.current.state).toBe("error");

    const second = renderRecord("s2");
    await settle();
    pending[1]?.resolve({ status: "success", user: { name: "Amina" } });
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(second.result.current).toMatchObject({ state: "ready", record: { name: "Amina" } });
  });

  it("drops a late reply about the previous id", async () => {
    const { result, rerender } = renderRecord("s1");
    await settle();
    rerender({ id: "s2" });
    await settle();
    pending[1]?.resolve({ status: "success", user: { name: "Yacine" } });
    await settle();
    pending[0]?.resolve({ status: "success", user: { name: "Amina" } });
    await settle();
    expect(result.current.record).toEqual({ name: "Yacine" });
    expect(pending.map((call) => call.body)).toEqual([{ targetUserId: "s1" }, { targetUserId: "s2" }]);
  });
});
