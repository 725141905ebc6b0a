import { QueryClient } from "@tanstack/react-query";
import { AppConfig } from "../app-config";

/**
 * The page's one query cache. Every REST call is a mutation, which runs once and is not retried;
 * its reply goes to the component that sent it, so a finished call is not kept once no component
 * watches it (the default keeps each for five minutes, every scan's and every page's reply with it).
 */
export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: { retry: AppConfig.retryApiHit, refetchOnWindowFocus: false },
      mutations: { retry: false, gcTime: 0 },
    },
  });
}
