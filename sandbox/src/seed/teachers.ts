import { newId } from "../accounts/secret";
import { seedName } from "./names";
import { Random } from "./random";
import type { SchoolRows, SeededSchool } from "./school-data";

const day = 86_400_000;

/** Balances carried on salaries, in turn: most are settled, some are owed money, one was paid ahead. */
const carried = [0, 5000, 0, -2000, 0, 12_500, 0, 3000];

function slug(text: string): string {
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "");
}

/**
 * The teachers' side of the books: what the school still owes each of them on salaries, a new
 * teacher whose arrangement is not set yet, and two who left and could be taken on again.
 */
export function seedTeacherStandings(
  rows: SchoolRows,
  school: SeededSchool,
  now: number,
  seed: number,
): void {
  // A stream of its own, so the rest of the seed comes out as it always did.
  const random = new Random(seed * 7919 + 11);
  rows.people
    .filter((person) => person.kind === "teacher" && person.salaryType != null)
    .forEach((teacher, index) => {
      teacher.salaryDebt = carried[index % carried.length] ?? 0;
    });
  const usernames = new Set(rows.people.map((person) => person.username));
  const cardKeys = new Set(rows.people.map((person) => person.cardKey));
  const teacher = (createdAt: number, leftAt: number | null) => {
    const name = seedName(random);
    const base =
      slug(name.name) === "" || slug(name.last) === ""
        ? `enseignant${random.text(4, "0123456789")}`
        : `${slug(name.name)}.${slug(name.last)}`;
    let username = base;
    for (let suffix = 2; usernames.has(username); suffix++) username = `${base}${suffix}`;
    usernames.add(username);
    let cardKey = random.text(16);
    while (cardKeys.has(cardKey)) cardKey = random.text(16);
    cardKeys.add(cardKey);
    rows.people.push({
      id: newId(),
      schoolId: school.id,
      kind: "teacher",
      name: name.name,
      last: name.last,
      username,
      email: `${username}@kelto.localhost`,
      phone: `0${random.pick(["5", "6", "7"])}${random.text(8, "0123456789")}`,
      gender: name.gender,
      cardKey,
      createdAt,
      leftAt,
    });
  };
  teacher(now - 3 * day, null);
  teacher(now - 400 * day, now - 90 * day);
  teacher(now - 300 * day, now - 45 * day);
}
