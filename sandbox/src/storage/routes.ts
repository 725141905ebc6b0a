import { and, eq, gt, isNull } from "drizzle-orm";
import { Hono } from "hono";
import { bodyLimit } from "hono/body-limit";
import type { Environment } from "../api/context";
import { storedObjects, uploadLinks } from "../database/schema";
import { allowInterfaceOrigin } from "../hosts";
import { installerBytes, installerFileName } from "../release";
import { platformFile } from "./platform-files";
import { uploadSignatureHolds } from "./signing";

/** The storage host: signed uploads, the public bucket and the desktop installers. */
export function storageRoutes(environment: Environment): Hono {
  const { db } = environment;
  const app = new Hono();
  app.use(allowInterfaceOrigin(environment.origins.site));

  app.put("/upload/:linkId", bodyLimit({ maxSize: environment.uploadLimit }), async (c) => {
    const linkId = c.req.param("linkId");
    const now = environment.now();
    if (!uploadSignatureHolds(environment.signingKey, linkId, c.req.query(), now)) {
      return c.text("The signature of this upload address is not valid or has expired.", 403);
    }
    const link = db
      .select()
      .from(uploadLinks)
      .where(and(eq(uploadLinks.id, linkId), isNull(uploadLinks.usedAt), gt(uploadLinks.expiresAt, now)))
      .get();
    if (link === undefined) return c.text("This upload address has already been used.", 403);
    if (c.req.header("content-type") !== link.contentType) {
      return c.text(`The upload address was signed for the content type ${link.contentType}.`, 403);
    }
    if (platformFile(link.objectName) !== undefined) {
      return c.text(`An object named ${link.objectName} already exists.`, 412);
    }
    const bytes = Buffer.from(await c.req.arrayBuffer());
    if (bytes.length !== link.size) {
      return c.text(`The upload address was signed for ${link.size} bytes, not ${bytes.length}.`, 400);
    }
    const stored = db.transaction((transaction) => {
      const spent = transaction
        .update(uploadLinks)
        .set({ usedAt: now })
        .where(and(eq(uploadLinks.id, link.id), isNull(uploadLinks.usedAt)))
        .run();
      if (spent.changes !== 1) return "used";
      // Objects are never replaced: a second file of the same name must take another name.
      const inserted = transaction
        .insert(storedObjects)
        .values({
          name: link.objectName,
          schoolId: link.schoolId,
          contentType: link.contentType,
          size: bytes.length,
          bytes,
          storedAt: now,
        })
        .onConflictDoNothing()
        .run();
      return inserted.changes === 1 ? "stored" : "exists";
    });
    if (stored === "used") return c.text("This upload address has already been used.", 403);
    if (stored === "exists") return c.text(`An object named ${link.objectName} already exists.`, 412);
    return c.body(null, 200);
  });

  app.get("/public/:name", (c) => {
    const object = db
      .select()
      .from(storedObjects)
      .where(eq(storedObjects.name, c.req.param("name")))
      .get();
    // The platform's own files keep their names; uploads cannot take them (see the PUT above).
    const found = platformFile(c.req.param("name")) ?? object;
    if (found === undefined) return c.text("No such object.", 404);
    return c.body(new Uint8Array(found.bytes), 200, {
      "Content-Type": found.contentType,
      "Cache-Control": "public, max-age=3600",
      "X-Content-Type-Options": "nosniff",
    });
  });

  app.get("/releases/:file", (c) => {
    if (c.req.param("file") !== installerFileName(environment.release.latestVersion)) {
      return c.text("No such release.", 404);
    }
    return c.body(new Uint8Array(installerBytes(environment.release)), 200, {
      "Content-Type": "application/octet-stream",
    });
  });

  return app;
}
