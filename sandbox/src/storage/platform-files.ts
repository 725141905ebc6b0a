import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

/** The picture the platform shows for a person who has none of their own. */
export const defaultPictureName = "defaultUser.jpeg";

const assets = join(dirname(fileURLToPath(import.meta.url)), "../../assets");

/** Files of the platform itself in the public bucket, beside what schools upload. */
const platformFiles = new Map([
  [defaultPictureName, { file: "defaultUser.jpeg", contentType: "image/jpeg" }],
]);

export function platformFile(name: string): { bytes: Buffer; contentType: string } | undefined {
  const entry = platformFiles.get(name);
  if (entry === undefined) return undefined;
  return { bytes: readFileSync(join(assets, entry.file)), contentType: entry.contentType };
}
