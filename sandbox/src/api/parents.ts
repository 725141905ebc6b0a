import type { ParentRow, StatItem } from "@kelto/contract";
import { and, asc, eq, inArray, isNull, or, sql } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { type PersonRow, parentLinks, people } from "../database/schema";
import type { Locale } from "../messages";
import { text } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { cursorPage, presentPeople, presentPerson } from "./people-pages";
import { containing } from "./person-search";

const texts = {
  linked: { en: "Parent linked!", fr: "Parent lié !", ar: "تم ربط الولي!" },
  studentMissing: {
    en: "This student is not part of your school.",
    fr: "Cet élève ne fait pas partie de votre école.",
    ar: "هذا التلميذ ليس من مدرستك.",
  },
} as const satisfies Record<string, Record<Locale, string>>;

type Link = { parentId: string; relation: string; child: { _id: string; name: string; last: string } };

/** The present children linked to each of the given parents, oldest link first. */
function linksOf(db: Queries, schoolId: string, parentIds: readonly string[]): Map<string, Link[]> {
  const byParent = new Map<string, Link[]>();
  if (parentIds.length === 0) return byParent;
  const rows = db
    .select({
      parentId: parentLinks.parentId,
      relation: parentLinks.relation,
      id: people.id,
      name: people.name,
      last: people.last,
    })
    .from(parentLinks)
    .innerJoin(people, eq(people.id, parentLinks.studentId))
    .where(
      and(
        eq(parentLinks.schoolId, schoolId),
        inArray(parentLinks.parentId, [...parentIds]),
        isNull(people.leftAt),
      ),
    )
    .orderBy(asc(parentLinks.createdAt), asc(parentLinks.id))
    .all();
  for (const row of rows) {
    const links = byParent.get(row.parentId) ?? [];
    links.push({
      parentId: row.parentId,
      relation: row.relation,
      child: { _id: row.id, name: row.name, last: row.last },
    });
    byParent.set(row.parentId, links);
  }
  return byParent;
}

function pictureOf(context: SchoolContext, person: PersonRow): string {
  return person.profilePicture ?? publicUrl(context.origins.storage, defaultPictureName);
}

function rowOf(context: SchoolContext, parent: PersonRow, links: readonly Link[]): ParentRow {
  return {
    _id: parent.id,
    name: parent.name,
    last: parent.last,
    username: parent.username,
    email: parent.email,
    phoneNumber: parent.phone,
    profilePicture: pictureOf(context, parent),
    cardKey: parent.cardKey,
    userType: "parent",
    students: links.map((link) => link.child),
    parentalRelation: links[0]?.relation ?? null,
  };
}

function statistics(all: readonly PersonRow[], links: Map<string, Link[]>): StatItem[] {
  const withChildren = all.filter((parent) => (links.get(parent.id)?.length ?? 0) > 0).length;
  return [
    { title: "total_parents", value: all.length },
    { title: "parents_with_children", value: withChildren },
    { title: "unsigned_parents", value: all.length - withChildren },
  ];
}

export function getParents({
  body,
  context,
}: Call<"/classroom/get-parents">): Reply<"/classroom/get-parents"> {
  const { db, schoolId } = context;
  if ("statsOnly" in body) {
    const all = presentPeople(db, schoolId, "parent");
    const links = linksOf(
      db,
      schoolId,
      all.map((parent) => parent.id),
    );
    return { status: "success", payload: { stats: statistics(all, links) } };
  }
  const matching = presentPeople(db, schoolId, "parent", body.filters?.keyword ?? "");
  const links = linksOf(
    db,
    schoolId,
    matching.map((parent) => parent.id),
  );
  const wanted = body.filters?.parentalRelation ?? [];
  const chosen =
    wanted.length === 0
      ? matching
      : matching.filter((parent) =>
          (links.get(parent.id) ?? []).some((link) => (wanted as readonly string[]).includes(link.relation)),
        );
  const paged = cursorPage(chosen, body.pagination, context.locale);
  if ("error" in paged) return { status: "error", message: paged.error };
  return {
    status: "success",
    payload: {
      parents: paged.page.map((parent) => rowOf(context, parent, links.get(parent.id) ?? [])),
      cursor: paged.cursor,
    },
  };
}

export function getParentInfo({
  body,
  context,
}: Call<"/classroom/get-parent-info">): Reply<"/classroom/get-parent-info"> {
  const { db, schoolId } = context;
  const parent = presentPerson(db, schoolId, "parent", body.parentId);
  if (parent === undefined) return { status: "error", message: text(context.locale, "removalTargetMissing") };
  const childIds = (linksOf(db, schoolId, [parent.id]).get(parent.id) ?? []).map((link) => link.child._id);
  const children =
    childIds.length === 0 ? [] : db.select().from(people).where(inArray(people.id, childIds)).all();
  const byId = new Map(children.map((child) => [child.id, child]));
  return {
    status: "success",
    payload: {
      parent: {
        _id: parent.id,
        name: parent.name,
        last: parent.last,
        email: parent.email,
        phoneNumber: parent.phone,
        username: parent.username,
        profilePicture: pictureOf(context, parent),
      },
      cardKey: parent.cardKey,
      students: childIds.flatMap((id) => {
        const child = byId.get(id);
        return child === undefined
          ? []
          : [
              {
                _id: child.id,
                name: child.name,
                last: child.last,
                phoneNumber: child.phone,
                email: child.email,
                profilePicture: pictureOf(context, child),
              },
            ];
      }),
    },
  };
}

/** At most 20 present students whose username or name holds the keyword. */
export function searchSchoolStudents({
  body,
  context,
}: Call<"/classroom/search-school-students">): Reply<"/classroom/search-school-students"> {
  const words = body.keyword.trim();
  if (words === "") return { status: "success", payload: { students: [] } };
  const pattern = containing(words);
  const found = context.db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, context.schoolId),
        eq(people.kind, "student"),
        isNull(people.leftAt),
        or(
          sql`${people.username} like ${pattern} escape '\\'`,
          sql`(${people.name} || ' ' || ${people.last}) like ${pattern} escape '\\'`,
        ),
      ),
    )
    .orderBy(asc(people.username))
    .limit(20)
    .all();
  return {
    status: "success",
    payload: {
      students: found.map((student) => ({
        _id: student.id,
        name: student.name,
        last: student.last,
        username: student.username,
        profilePicture: pictureOf(context, student),
      })),
    },
  };
}

/** Links the parent to each student; a pair already linked takes the new relation. */
export function addParentStudents({
  body,
  context,
}: Call<"/common/add-parent-students">): Reply<"/common/add-parent-students"> {
  return context.db.transaction((db) => {
    const parent = presentPerson(db, context.schoolId, "parent", body.parentId);
    if (parent === undefined)
      return { status: "error", message: text(context.locale, "removalTargetMissing") };
    const students = body.students.map((id) => presentPerson(db, context.schoolId, "student", id));
    if (students.some((student) => student === undefined))
      return { status: "error", message: texts.studentMissing[context.locale] };
    const relation = body.relationData.parentalRelation;
    for (const student of students as PersonRow[]) {
      db.insert(parentLinks)
        .values({
          id: newId(),
          schoolId: context.schoolId,
          parentId: parent.id,
          studentId: student.id,
          relation,
          createdAt: context.now(),
        })
        .onConflictDoUpdate({ target: [parentLinks.parentId, parentLinks.studentId], set: { relation } })
        .run();
    }
    return { status: "success", message: texts.linked[context.locale] };
  });
}
