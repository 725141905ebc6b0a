"use client";

import { ConvexProvider, ConvexReactClient } from "convex/react";
import { type ReactNode, useState } from "react";
import { AppConfig } from "../app-config";

let convexClient: ConvexReactClient | null | undefined;

/**
 * The page's one realtime client. It opens its connection only when a live query first asks,
 * so pages without one never reach the realtime service. A build without an address has none.
 */
function pageConvexClient(): ConvexReactClient | null {
  if (convexClient !== undefined) return convexClient;
  let address: URL | null = null;
  try {
    address = new URL(AppConfig.convexUrl);
  } catch {
    address = null;
  }
  convexClient =
    address && (address.protocol === "https:" || address.protocol === "http:")
      ? new ConvexReactClient(AppConfig.convexUrl, {
          unsavedChangesWarning: false,
          skipConvexDeploymentUrlCheck: true,
        })
      : null;
  return convexClient;
}

/** Gives the page's live queries their client, created once for the page with the deployment's address. */
export function RealtimeProvider({ children }: { children: ReactNode }) {
  const [client] = useState(pageConvexClient);
  return client ? <ConvexProvider client={client}>{children}</ConvexProvider> : children;
}
