import { hashPassword } from "../accounts/password";
import { newId } from "../accounts/secret";
import type { Database } from "../database/open";
import { accounts, schools, settings } from "../database/schema";
import { placeNamed } from "../places";
import { demoClassroomCode, demoPassword, demoSchools } from "./schools";

const day = 86_400_000;

/** Fills an empty database with the demo schools, dated relative to `now`; a seeded one is left alone. */
export async function seedDatabase(db: Database, now: number): Promise<void> {
  if (db.select({ id: schools.id }).from(schools).limit(1).get() !== undefined) return;
  const passwordHash = await hashPassword(demoPassword);
  db.transaction((transaction) => {
    for (const demo of demoSchools) {
      const schoolId = newId();
      const joinedAt = now - demo.joinedDaysAgo * day;
      const place = placeNamed(demo.commune);
      transaction
        .insert(schools)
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
      transaction
        .insert(accounts)
        .values({
          id: newId(),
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
      transaction
        .insert(settings)
        .values({ schoolId, name: "classroomCode", value: demoClassroomCode, updatedAt: joinedAt })
        .run();
    }
  });
}
