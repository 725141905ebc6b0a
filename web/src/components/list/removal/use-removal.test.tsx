// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import { WithCatalogue } from "../with-catalogue";
import { useCanDeleteSchoolUser, useDeleteSchoolUser } from "./removal-operations";
import { useRemoval } from "./use-removal";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Reply = { resolve(response: unknown): void; reject(error: Error): void };
let replies: { path: string; body: unknown; reply: Reply }[] = [];

beforeEach(() => {
  replies = [];
  vi.mocked(request).mockImplementation(
    (path, body) =>
      new Promise((resolve, reject) => {
        replies.push({
          path,
          body,
          reply: { resolve: (response) => resolve({ response, res: new Response() }), reject },
        });
      }),
  );
});
afterEach(cleanup);

function wrapper({ children }: { children: ReactNode }) {
  return (
    <QueryClientProvider client={new QueryClient()}>
      <WithCatalogue>{children}</WithCatalogue>
    </QueryClientProvider>
  );
}

/** Mutations send on the next tick. */
const sent = (count: number) => waitFor(() => expect(replies).toHaveLength(count));

const student = (id: string) => ({ targetType: "student" as const, targetUserId: id });
const defaultText = "Are you sure you want to delete this student? This action cannot be undone.";

function renderRemoval(onRemoved = vi.fn()) {
  return renderHook(
    () => useRemoval({ useCheck: useCanDeleteSchoolUser, useAction: useDeleteSchoolUser, onRemoved }),
    {
      wrapper,
    },
  );
}

describe("removal protocol", () => {
  it("checks on opening, shows the check's message and deletes with the same body once allowed", async () => {
    const onRemoved = vi.fn();
    const { result } = renderRemoval(onRemoved);
    act(() => result.current.open(student("s1"), { name: "Amina", last: "Benali" }));
    await sent(1);
    expect(replies[0]).toMatchObject({ path: "/classroom/can-delete-school-user", body: student("s1") });
    expect(result.current.dialog).toMatchObject({ open: true, disabled: true, pending: true });
    expect(result.current.description(defaultText)).toBe(defaultText);

    act(() =>
      replies[0]?.reply.resolve({
        status: "success",
        payload: { canDelete: true, message: "No payments are linked" },
      }),
    );
    await waitFor(() => expect(result.current.dialog).toMatchObject({ disabled: false, pending: false }));
    expect(result.current.description(defaultText)).toBe("No payments are linked");

    act(() => result.current.dialog.onConfirm());
    await sent(2);
    expect(replies[1]).toMatchObject({ path: "/classroom/delete-school-user", body: student("s1") });
    act(() => replies[1]?.reply.resolve({ status: "success", payload: { removedId: "s1" } }));
    await waitFor(() => expect(onRemoved).toHaveBeenCalledWith({ removedId: "s1" }));
    expect(result.current.dialog.open).toBe(false);
  });

  it("shows a failed check's error and keeps the button disabled", async () => {
    const { result } = renderRemoval();
    act(() => result.current.open(student("s1"), { name: "Amina" }));
    await sent(1);
    act(() => replies[0]?.reply.reject(new Error("")));
    await waitFor(() =>
      expect(result.current.description(defaultText)).toBe("Unable to validate delete action"),
    );
    expect(result.current.dialog.disabled).toBe(true);
    act(() => result.current.dialog.onConfirm());
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(replies).toHaveLength(1);
  });

  it("lets a slow answer about an earlier person decide nothing", async () => {
    const { result } = renderRemoval();
    act(() => result.current.open(student("s1"), { name: "Amina" }));
    await sent(1);
    act(() => result.current.open(student("s2"), { name: "Yacine" }));
    await sent(2);
    act(() =>
      replies[1]?.reply.resolve({
        status: "success",
        payload: { allowed: false, message: "Yacine has unpaid sessions" },
      }),
    );
    await waitFor(() => expect(result.current.description(defaultText)).toBe("Yacine has unpaid sessions"));
    act(() => replies[0]?.reply.resolve({ status: "success", payload: true }));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(result.current.dialog.disabled).toBe(true);
    expect(result.current.description(defaultText)).toBe("Yacine has unpaid sessions");
  });
});
