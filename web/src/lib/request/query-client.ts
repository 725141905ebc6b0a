import { QueryClient } from "@tanstack/react-query";
import { AppConfig } from "../app-config";

/** The page's one query cache. Every REST call is a mutation, which runs once and is not retried. */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { retry: AppConfig.retryApiHit, refetchOnWindowFocus: false },
      mutations: { retry: false },
    },
  });
}
