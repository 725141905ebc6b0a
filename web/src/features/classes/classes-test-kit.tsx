import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import { vi } from "vitest";
import { request } from "@/lib/request/request";
import classes from "../../../messages/en/classes.json";
import classPosts from "../../../messages/en/classPosts.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";

const messages = { classes, classPosts, general, listsTable };

export type Sent = { path: string; body: Record<string, unknown> };
export type Answers = Record<string, (body: Record<string, unknown>) => unknown>;

/**
 * Answers the mocked REST client from `answers` by path and records every call. A function answer
 * may return a promise, so a test holds a reply back. Needs `vi.mock("@/lib/request/request")`.
 */
export function answerRequests(answers: Answers): Sent[] {
  const sent: Sent[] = [];
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Record<string, unknown> });
    const answer = answers[path];
    if (answer === undefined) throw new Error(`unexpected ${path}`);
    const response = await answer(body as Record<string, unknown>);
    return { response, res: new Response() };
  });
  return sent;
}

export function signInAs(schoolType: string) {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "acc1", schoolType }));
}

export function renderWithTexts(page: ReactNode) {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        {page}
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}
