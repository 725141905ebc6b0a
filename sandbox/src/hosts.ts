import type { Http2Bindings, HttpBindings } from "@hono/node-server";
import type { Hono } from "hono";
import { cors } from "hono/cors";

// The interface calls from its own origin when it runs in a browser rather than in the window: a
// development server on loopback, or the web site that the sandbox serves itself.
const interfaceOrigin = /^(kelto:\/\/localhost|http:\/\/(localhost|127\.0\.0\.1)(:\d+)?)$/;

export function isInterfaceOrigin(origin: string): boolean {
  return interfaceOrigin.test(origin);
}

/** Answers cross-origin requests from the interface's origins and from `siteOrigin` when there is one. */
export function allowInterfaceOrigin(siteOrigin: string | undefined) {
  return cors({
    origin: (origin) => (isInterfaceOrigin(origin) || origin === siteOrigin ? origin : null),
    credentials: true,
    allowMethods: ["GET", "HEAD", "POST", "PUT", "DELETE"],
    allowHeaders: ["Content-Type", "Authorization", "locale"],
    maxAge: 600,
  });
}

/** What the node adaptor hands each request with. */
type Bindings = HttpBindings | Http2Bindings;

export type Fetch = (request: Request, bindings: Bindings) => Response | Promise<Response>;

/** One fetch function for the port: each request goes to the routes of the host it names. */
export function routeByHost(routes: Map<string, Hono>): Fetch {
  return (request, bindings) => {
    const target = routes.get(new URL(request.url).hostname);
    if (target === undefined) return new Response("This host is not served here.\n", { status: 421 });
    return target.fetch(request, bindings);
  };
}
