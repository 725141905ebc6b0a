import { getConnInfo } from "@hono/node-server/conninfo";
import { Hono } from "hono";

/** The probe host: what the connectivity monitor asks when the API does not answer. */
export function probeRoutes(now: () => number): Hono {
  const app = new Hono();
  app.get("/generate_204", () => new Response(null, { status: 204 }));
  app.get("/cdn-cgi/trace", (c) => {
    const lines = [
      `h=${new URL(c.req.url).hostname}`,
      `ip=${getConnInfo(c).remote.address ?? ""}`,
      `ts=${(now() / 1000).toFixed(3)}`,
      "visit_scheme=https",
      `uag=${c.req.header("user-agent") ?? ""}`,
    ];
    return c.text(`${lines.join("\n")}\n`);
  });
  return app;
}
