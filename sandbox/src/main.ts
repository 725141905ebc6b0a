import { resolve } from "node:path";
import { parseArgs } from "node:util";
import { defaultDatabasePath, sandboxCertificate, sandboxDeployment } from "./defaults";
import { currentRelease } from "./release";
import { heldRequestsOf, startSandbox } from "./sandbox";
import { demoClassroomCode, demoPassword, demoSchools, largeSchool } from "./seed/schools";

const usage = `Usage: sandbox [--port N] [--database FILE] [--site FOLDER] [--latest-version X.Y.Z] [--minimum-version X.Y.Z] [--large-school]
  --site             serve this web export of the interface (make site) on the site host, same port
  --latest-version   the desktop version to offer as an update (default ${currentRelease.latestVersion})
  --minimum-version  older desktops must update before they go on (default ${currentRelease.minimumVersion})
  --large-school     also seed ${largeSchool.name}, a school of 5,000 students (${largeSchool.email})`;

const { values } = parseArgs({
  options: {
    port: { type: "string" },
    database: { type: "string" },
    site: { type: "string" },
    "latest-version": { type: "string" },
    "minimum-version": { type: "string" },
    "large-school": { type: "boolean" },
    help: { type: "boolean" },
  },
});
if (values.help) {
  console.log(usage);
  process.exit(0);
}

const deployment = sandboxDeployment();
// npm runs the script in sandbox/: a relative folder is meant from where npm was started.
const siteFolder = (folder: string) => resolve(process.env.INIT_CWD ?? process.cwd(), folder);
const port = values.port === undefined ? deployment.port : Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65_535) {
  console.error(`not a port: ${values.port}\n${usage}`);
  process.exit(2);
}
const databasePath = values.database ?? defaultDatabasePath;
const sandbox = await startSandbox({
  port,
  databasePath,
  certificate: sandboxCertificate(),
  hosts: deployment.hosts,
  release: {
    ...currentRelease,
    latestVersion: values["latest-version"] ?? currentRelease.latestVersion,
    minimumVersion: values["minimum-version"] ?? currentRelease.minimumVersion,
  },
  ...(values.site === undefined
    ? {}
    : { site: { host: deployment.siteHost, folder: siteFolder(values.site) } }),
  interfaceOrigin: "kelto://localhost",
  largeSchool: values["large-school"] === true,
  hold: heldRequestsOf(process.env.KELTO_SANDBOX_HOLD),
}).catch((error: unknown) => {
  console.error(`The sandbox could not start: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
});

const logins = values["large-school"] === true ? [...demoSchools, largeSchool] : demoSchools;
const typeWidth = Math.max(...logins.map((school) => school.schoolType.length));
const emailWidth = Math.max(...logins.map((school) => school.email.length));
console.log(
  [
    `Kelto sandbox: ${sandbox.origins.api}, ${sandbox.origins.storage}, ${sandbox.origins.probe} and ${sandbox.origins.convex} (data in ${databasePath})`,
    ...(sandbox.origins.site === undefined ? [] : [`The web site: ${sandbox.origins.site}/en/login/`]),
    `Demo logins, each with the password ${demoPassword}:`,
    ...logins.map(
      (school) =>
        `  ${school.schoolType.padEnd(typeWidth)}  ${school.email.padEnd(emailWidth)}  ${school.name}`,
    ),
    `The PIN that unlocks each demo school's figures: ${demoClassroomCode}`,
    "Verification codes and password-reset links are printed here.",
  ].join("\n"),
);

for (const signal of ["SIGINT", "SIGTERM"] as const) {
  process.once(signal, () => {
    void sandbox.close().then(() => process.exit(0));
  });
}
