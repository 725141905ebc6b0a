import { eq } from "drizzle-orm";
import { hashPassword } from "../accounts/password";
import { newId } from "../accounts/secret";
import type { Database, Queries } from "../database/open";
import { accounts, schools, settings } from "../database/schema";
import { placeNamed } from "../places";
import { seedBranches } from "./branches";
import { seedBranchConversation, seedOutingConversation } from "./inbox";
import { seedReceiptExtras } from "./receipts";
import { demoSize, largeSize, type SeedSize, seedSchoolData, smallSize } from "./school-data";
import { type DemoSchool, demoClassroomCode, demoPassword, demoSchools, largeSchool } from "./schools";
import { seedStudentDocuments } from "./student-documents";

const day = 86_400_000;

export interface SeedOptions {
  /** Also add the school of 5,000 students, to an empty or an already seeded database. */
  largeSchool?: boolean;
}

/** Fills an empty database with the demo schools, dated relative to `now`; a seeded one is left alone. */
export async function seedDatabase(db: Database, now: number, options: SeedOptions = {}): Promise<void> {
  const empty = db.select({ id: schools.id }).from(schools).limit(1).get() === undefined;
  const wantsLarge =
    options.largeSchool === true &&
    db.select({ id: accounts.id }).from(accounts).where(eq(accounts.username, largeSchool.username)).get() ===
      undefined;
  if (!empty && !wantsLarge) return;
  const passwordHash = await hashPassword(demoPassword);
  db.transaction((transaction) => {
    if (empty) {
      // The first school is the demo login's and holds the most; the seed numbers keep every run alike.
      demoSchools.forEach((demo, index) => {
        addSchool(transaction, demo, passwordHash, now, index === 0 ? demoSize : smallSize, index + 1);
      });
      seedBranches(transaction, passwordHash, now);
      seedBranchConversation(transaction, now);
    }
    if (wantsLarge) addSchool(transaction, largeSchool, passwordHash, now, largeSize, 5000);
  });
}

function addSchool(
  db: Queries,
  demo: DemoSchool,
  passwordHash: string,
  now: number,
  size: SeedSize,
  seed: number,
): void {
  const schoolId = newId();
  const accountId = newId();
  const joinedAt = now - demo.joinedDaysAgo * day;
  const place = placeNamed(demo.commune);
  db.insert(schools)
    .values({
      id: schoolId,
      schoolType: demo.schoolType,
      representativeName: demo.representativeName,
      representativeRole: demo.representativeRole,
      approximateTeachers: demo.approximateTeachers,
      approximateStudents: demo.approximateStudents,
      numberOfBranches: demo.numberOfBranches,
      createdAt: joinedAt,
    })
    .run();
  db.insert(accounts)
    .values({
      id: accountId,
      schoolId,
      userType: "school",
      name: demo.name,
      username: demo.username,
      email: demo.email,
      phone: demo.phone,
      passwordHash,
      verificationType: demo.verificationType,
      isIdentifierVerified: true,
      wilaya: place.wilaya,
      commune: place.commune,
      fullLocation: place.fullLocation,
      latitude: place.coordinates.lat,
      longitude: place.coordinates.lang,
      createdAt: joinedAt,
    })
    .run();
  db.insert(settings)
    .values({ schoolId, name: "classroomCode", value: demoClassroomCode, updatedAt: joinedAt })
    .run();
  seedSchoolData(
    db,
    { id: schoolId, accountId, name: demo.name, schoolType: demo.schoolType },
    size,
    now,
    seed,
  );
  seedStudentDocuments(db, { id: schoolId, accountId, name: demo.name }, now);
  seedReceiptExtras(db, schoolId, now, seed);
  if (size === demoSize) seedOutingConversation(db, { id: schoolId, accountId, name: demo.name }, now);
}
