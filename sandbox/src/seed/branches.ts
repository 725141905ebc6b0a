import type { SchoolType } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { accounts, branches, schools, settings } from "../database/schema";
import { placeNamed } from "../places";
import { demoClassroomCode, demoSchools } from "./schools";

const day = 86_400_000;

/** The demo school's branches: each a school account of its own that signs in with the demo password. */
export const demoBranches: readonly {
  schoolType: SchoolType;
  name: string;
  username: string;
  phone: string;
  commune: string;
  joinedDaysAgo: number;
}[] = [
  {
    schoolType: "private",
    name: "El Fadjr Annexe Chéraga",
    username: "elfadjr.cheraga",
    phone: "0555102031",
    commune: "Chéraga",
    joinedDaysAgo: 200,
  },
  {
    schoolType: "support",
    name: "El Fadjr Soutien Scolaire",
    username: "elfadjr.soutien",
    phone: "0555102032",
    commune: "Hydra",
    joinedDaysAgo: 120,
  },
  {
    schoolType: "language",
    name: "El Fadjr Langues",
    username: "elfadjr.langues",
    phone: "0555102033",
    commune: "Blida",
    joinedDaysAgo: 40,
  },
];

/** Gives the first demo school its branches, each with the demo PIN. */
export function seedBranches(db: Queries, passwordHash: string, now: number): void {
  const owner = db
    .select({ schoolId: accounts.schoolId })
    .from(accounts)
    .where(eq(accounts.username, demoSchools[0]?.username ?? ""))
    .get();
  if (owner?.schoolId == null) return;
  for (const branch of demoBranches) {
    const schoolId = newId();
    const joinedAt = now - branch.joinedDaysAgo * day;
    const place = placeNamed(branch.commune);
    db.insert(schools)
      .values({
        id: schoolId,
        schoolType: branch.schoolType,
        representativeName: "Samira Benali",
        representativeRole: "owner",
        approximateTeachers: 0,
        approximateStudents: 0,
        numberOfBranches: 0,
        createdAt: joinedAt,
      })
      .run();
    db.insert(accounts)
      .values({
        id: newId(),
        schoolId,
        userType: "school",
        name: branch.name,
        username: branch.username,
        email: `${branch.username}@kelto.localhost`,
        phone: branch.phone,
        passwordHash,
        verificationType: "email",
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
    db.insert(branches)
      .values({ id: newId(), ownerSchoolId: owner.schoolId, branchSchoolId: schoolId, createdAt: joinedAt })
      .run();
  }
}
