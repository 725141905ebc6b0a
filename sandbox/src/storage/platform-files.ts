import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

/** The picture the platform shows for a person who has none of their own. */
export const defaultPictureName = "defaultUser.jpeg";

const assets = join(dirname(fileURLToPath(import.meta.url)), "../../assets");

/** The posters of the platform's notices on the dashboard. */
export const adPictures = {
  "ad-attendance.svg": { file: "ad-attendance.svg", contentType: "image/svg+xml" },
  "ad-payments.svg": { file: "ad-payments.svg", contentType: "image/svg+xml" },
  "ad-parents.svg": { file: "ad-parents.svg", contentType: "image/svg+xml" },
  "ad-canteen.svg": { file: "ad-canteen.svg", contentType: "image/svg+xml" },
} as const;

/** Files of the platform itself in the public bucket, beside what schools upload. */
const platformFiles = new Map<string, { file: string; contentType: string }>([
  [defaultPictureName, { file: "defaultUser.jpeg", contentType: "image/jpeg" }],
  ...Object.entries(adPictures),
]);

export function platformFile(name: string): { bytes: Buffer; contentType: string } | undefined {
  const entry = platformFiles.get(name);
  if (entry === undefined) return undefined;
  return { bytes: readFileSync(join(assets, entry.file)), contentType: entry.contentType };
}
