import { type Access, type Operation, type OperationPath, operations } from "@kelto/contract";
import { type Context, Hono } from "hono";
import { bodyLimit } from "hono/body-limit";
import { accountOfToken } from "../accounts/tokens";
import { allowInterfaceOrigin } from "../hosts";
import { localeOf, text } from "../messages";
import type { AccountContext, Environment, PublicContext, SchoolContext } from "./context";
import { handlers } from "./handlers";

/** A handler seen from the router, which has parsed the body with the operation's own schema. */
type RoutedHandler = (request: { body: unknown; context: PublicContext }) => unknown;

const bearer = /^Bearer (\S+)$/;

function failure(c: Context, status: 400 | 401 | 403 | 404 | 500, message: string) {
  return c.json({ status: "error", message }, status);
}

/** The context an operation of this access level runs with, or the reply that refuses the request. */
function contextFor(c: Context, access: Access, environment: Environment): PublicContext | Response {
  const locale = localeOf(c.req.header("locale"));
  const context: PublicContext = { ...environment, locale };
  if (access === "public") return context;
  const token = bearer.exec(c.req.header("authorization") ?? "")?.[1];
  const signedIn = token === undefined ? undefined : accountOfToken(environment.db, token, environment.now());
  if (signedIn === undefined) return failure(c, 401, text(locale, "unauthorized"));
  const signedInContext: AccountContext = { ...context, ...signedIn };
  if (access === "account") return signedInContext;
  const { schoolId, userType } = signedIn.account;
  if (userType !== "school" || schoolId === null) return failure(c, 403, text(locale, "schoolsOnly"));
  const schoolContext: SchoolContext = { ...signedInContext, schoolId };
  return schoolContext;
}

async function answer(c: Context, operation: Operation, handler: RoutedHandler, environment: Environment) {
  const context = contextFor(c, operation.access, environment);
  if (context instanceof Response) return context;
  let json: unknown;
  try {
    json = JSON.parse(await c.req.text());
  } catch {
    return failure(c, 400, text(context.locale, "invalidRequest"));
  }
  const body = operation.body.safeParse(json);
  if (!body.success) {
    const details = body.error.issues.map((issue) => `${issue.path.join(".") || "body"}: ${issue.message}`);
    return failure(c, 400, `${text(context.locale, "invalidRequest")} (${details.join("; ")})`);
  }
  const reply = operation.reply.safeParse(await handler({ body: body.data, context }));
  if (!reply.success) {
    // The sandbox broke its own contract: say so on its terminal, not to the caller.
    console.error(`reply of ${operation.path} breaks the contract:`, reply.error.issues);
    return failure(c, 500, text(context.locale, "internalError"));
  }
  return c.json(reply.data);
}

/** The API host: every operation of the contract at its path. */
export function apiRoutes(environment: Environment): Hono {
  const app = new Hono();
  app.use(allowInterfaceOrigin(environment.origins.site), bodyLimit({ maxSize: 1 << 20 }));
  for (const path of Object.keys(operations) as OperationPath[]) {
    const operation: Operation = operations[path];
    // Each handler is typed by its own operation; only this loop sees them side by side.
    const handler = handlers[path] as unknown as RoutedHandler;
    app.on(operation.method, path, (c) => answer(c, operation, handler, environment));
  }
  app.notFound((c) => failure(c, 404, text(localeOf(c.req.header("locale")), "unknownOperation")));
  app.onError((error, c) => {
    console.error(error);
    return failure(c, 500, text(localeOf(c.req.header("locale")), "internalError"));
  });
  return app;
}
