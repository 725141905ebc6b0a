import { eq } from "drizzle-orm";
import { bestMatch } from "../attendance/matcher";
import { personByCard, type Resolution, resolveScan, type ScanSetting } from "../attendance/resolve-scan";
import { parseTemplate } from "../attendance/template";
import { attendanceText } from "../attendance/texts";
import type { Queries } from "../database/open";
import { fingerprints, people, schools } from "../database/schema";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";

function settingOf(db: Queries, context: SchoolContext): ScanSetting {
  const school = db
    .select({ type: schools.schoolType })
    .from(schools)
    .where(eq(schools.id, context.schoolId))
    .get();
  const shape = schoolShapes[school?.type ?? "support"];
  return {
    schoolId: context.schoolId,
    charges: shape.payment,
    attendanceLevel: shape.attendance,
    defaultPicture: publicUrl(context.origins.storage, defaultPictureName),
    now: context.now(),
  };
}

/** Both scan operations answer alike. */
function answer(context: SchoolContext, resolution: Resolution): Reply<"/attendance/scan"> {
  if ("refused" in resolution)
    return { status: "error", message: attendanceText(context.locale, resolution.refused) };
  return { status: "success", payload: resolution.reply };
}

export function scanCard({ body, context }: Call<"/attendance/scan">): Reply<"/attendance/scan"> {
  const resolution = context.db.transaction((db) => {
    const setting = settingOf(db, context);
    return resolveScan(db, setting, personByCard(db, context.schoolId, body.raw), body);
  });
  return answer(context, resolution);
}

/** The school's enrolled fingers, each with the minutiae of its captures; unreadable ones are left out. */
function enrolledFingers(db: Queries, schoolId: string) {
  return db
    .select({ personId: fingerprints.personId, template: fingerprints.template })
    .from(fingerprints)
    .where(eq(fingerprints.schoolId, schoolId))
    .all()
    .flatMap((row) => {
      const views = parseTemplate(row.template);
      return views === undefined ? [] : [{ personId: row.personId, views }];
    });
}

export function scanFingerprint({
  body,
  context,
}: Call<"/attendance/scan-fingerprint">): Reply<"/attendance/scan-fingerprint"> {
  const probe = parseTemplate(body.template);
  if (probe === undefined) {
    return { status: "success", payload: { outcome: "matcher-unavailable", at: context.now() } };
  }
  const resolution = context.db.transaction((db): Resolution => {
    const setting = settingOf(db, context);
    const match = bestMatch(probe, enrolledFingers(db, context.schoolId));
    if (match === undefined) return { reply: { outcome: "unknown-finger", at: setting.now } };
    const person = db.select().from(people).where(eq(people.id, match.personId)).get();
    return resolveScan(db, setting, person, body);
  });
  return answer(context, resolution);
}
