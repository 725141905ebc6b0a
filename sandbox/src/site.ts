import { existsSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { serveStatic } from "@hono/node-server/serve-static";
import { Hono } from "hono";

/**
 * The site host: the interface's web export as static files, an index.html per folder. Paths that
 * climb out of the folder, by dots or by their encodings, are refused as missing.
 */
export function siteRoutes(folder: string): Hono {
  const root = resolve(folder);
  if (!existsSync(root) || !statSync(root).isDirectory()) {
    throw new Error(`the site folder ${root} does not exist (make site exports it)`);
  }
  const app = new Hono();
  app.use(async (c, next) => {
    await next();
    c.header("X-Content-Type-Options", "nosniff");
  });
  app.on(["GET", "HEAD"], "*", serveStatic({ root, allowPercentInPath: true }));
  app.notFound((c) => {
    const page = join(root, "404.html");
    if (!existsSync(page)) return c.text("Not found\n", 404);
    return c.html(readFileSync(page, "utf8"), 404);
  });
  return app;
}
