import type { ClassroomData, EditedFee, GroupData, NewGroupSubject } from "@kelto/contract";
import { and, eq, inArray, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { classrooms, fees, groups, packs, people } from "../database/schema";
import { writeSchedule } from "./class-unit";
import { type Call, type Reply, said } from "./context";
import { schoolTexts } from "./school-texts";

// A class or group is written with its offers: packs for a school that charges by mode, fees for one
// that charges by element. What the editor leaves out of one kind of pricing is stored as nothing.

type Owner = { classroomId: string } | { groupId: string };
type Pricing = Pick<ClassroomData, "mode" | "packs" | "price" | "fee">;

/** Whether every named teacher is a teacher of the school who has not left it. */
function teachersKnown(db: Queries, schoolId: string, ids: (string | null)[]): boolean {
  const wanted = [...new Set(ids.filter((id): id is string => id !== null))];
  if (wanted.length === 0) return true;
  const found = db
    .select({ id: people.id })
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, "teacher"),
        isNull(people.leftAt),
        inArray(people.id, wanted),
      ),
    )
    .all();
  return found.length === wanted.length;
}

/** The stored mode and price of a unit; a unit charged by element keeps no price of its own. */
function priceOf(pricing: Pricing) {
  if (pricing.mode === "elements" || pricing.mode === undefined) {
    return { mode: pricing.mode ?? null, price: null, period: null };
  }
  const first = pricing.packs?.[0];
  return { mode: pricing.mode, price: pricing.price ?? first?.price ?? 0, period: first?.period ?? null };
}

function writePricing(db: Queries, schoolId: string, owner: Owner, pricing: Pricing): void {
  const ofPacks =
    "classroomId" in owner ? eq(packs.classroomId, owner.classroomId) : eq(packs.groupId, owner.groupId);
  const ofFees =
    "classroomId" in owner ? eq(fees.classroomId, owner.classroomId) : eq(fees.groupId, owner.groupId);
  db.delete(packs).where(ofPacks).run();
  db.delete(fees).where(ofFees).run();
  for (const pack of pricing.mode === "elements" ? [] : (pricing.packs ?? [])) {
    db.insert(packs)
      .values({ id: newId(), schoolId, ...owner, price: pack.price, period: pack.period })
      .run();
  }
  for (const fee of pricing.fee ?? []) {
    db.insert(fees)
      .values(feeRow(schoolId, owner, fee))
      .run();
  }
}

function feeRow(schoolId: string, owner: Owner, fee: EditedFee) {
  return {
    id: newId(),
    schoolId,
    ...owner,
    title: fee.title.trim(),
    type: fee.type,
    price: fee.price,
    deadLine: fee.deadLine,
    // Semester dates belong to a required fee only.
    startDate: fee.type === "required" ? fee.startDate : null,
    endDate: fee.type === "required" ? fee.endDate : null,
  };
}

const blankToNull = (value: string | null | undefined) =>
  value === null || value === undefined || value.trim() === "" ? null : value.trim();

function classroomColumns(data: ClassroomData) {
  return {
    title: data.title.trim(),
    field: data.field,
    level: blankToNull(data.level),
    academicYear: blankToNull(data.academicYear),
    majors: data.majors,
    teacherId: data.teacher,
    ...priceOf(data),
    color: data.color,
    description: blankToNull(data.description),
    frontPicture: blankToNull(data.frontPicture),
    backPicture: blankToNull(data.backPicture),
    maxStudents: data.maxStudents,
    wilaya: blankToNull(data.location?.wilaya),
    commune: blankToNull(data.location?.commune),
    fullLocation: blankToNull(data.location?.fullLocation),
    startDate: data.startDate,
    endDate: data.endDate,
  };
}

function groupColumns(data: GroupData) {
  return {
    title: data.title.trim(),
    level: blankToNull(data.level),
    major: blankToNull(data.major),
    academicYear: blankToNull(data.academicYear),
    semestersNumber: data.semestersNumber,
    ...priceOf(data),
    color: data.color,
    description: blankToNull(data.description),
    frontPicture: blankToNull(data.frontPicture),
    backPicture: blankToNull(data.backPicture),
    maxStudents: data.maxStudents,
    startDate: data.startDate,
    endDate: data.endDate,
  };
}

function groupSubjectRow(
  schoolId: string,
  groupId: string,
  group: GroupData,
  subject: NewGroupSubject,
  now: number,
) {
  return {
    id: newId(),
    schoolId,
    groupId,
    title: subject.title.trim(),
    field: subject.field,
    level: blankToNull(group.level),
    academicYear: blankToNull(group.academicYear),
    majors: group.major.trim() === "" ? [] : [group.major],
    teacherId: subject.teacher,
    coefficient: subject.coefficient,
    mode: null,
    price: null,
    period: null,
    color: group.color,
    description: null,
    frontPicture: null,
    backPicture: null,
    maxStudents: null,
    wilaya: null,
    commune: null,
    fullLocation: null,
    startDate: group.startDate,
    endDate: group.endDate,
    createdAt: now,
  };
}

function ownClassroom(db: Queries, schoolId: string, id: string) {
  return db
    .select({ id: classrooms.id, groupId: classrooms.groupId })
    .from(classrooms)
    .where(and(eq(classrooms.id, id), eq(classrooms.schoolId, schoolId)))
    .get();
}

function ownGroup(db: Queries, schoolId: string, id: string) {
  return db
    .select({ id: groups.id })
    .from(groups)
    .where(and(eq(groups.id, id), eq(groups.schoolId, schoolId)))
    .get();
}

export function createClassroom({
  body,
  context,
}: Call<"/classroom/create-classroom">): Reply<"/classroom/create-classroom"> {
  const [data] = body.classroomsData as [ClassroomData];
  if (!teachersKnown(context.db, context.schoolId, [data.teacher])) {
    return { status: "error", message: said(context, "classTeacherUnknown") };
  }
  const id = newId();
  context.db.transaction((transaction) => {
    transaction
      .insert(classrooms)
      .values({
        id,
        schoolId: context.schoolId,
        groupId: null,
        ...classroomColumns(data),
        createdAt: context.now(),
      })
      .run();
    writeSchedule(transaction, context.schoolId, id, data.schedule);
    writePricing(transaction, context.schoolId, { classroomId: id }, data);
  });
  return [{ status: "success", message: said(context, "classroomCreated"), payload: { _id: id } }];
}

export function createGroup({
  body,
  context,
}: Call<"/classroom/create-group">): Reply<"/classroom/create-group"> {
  const [data] = body.groupsData as [(typeof body.groupsData)[number]];
  const teachers = data.subjects.map((subject) => subject.teacher);
  if (!teachersKnown(context.db, context.schoolId, teachers)) {
    return { status: "error", message: said(context, "classTeacherUnknown") };
  }
  const id = newId();
  const now = context.now();
  context.db.transaction((transaction) => {
    transaction
      .insert(groups)
      .values({ id, schoolId: context.schoolId, ...groupColumns(data), createdAt: now })
      .run();
    for (const subject of data.subjects) {
      transaction
        .insert(classrooms)
        .values(groupSubjectRow(context.schoolId, id, data, subject, now))
        .run();
    }
    writePricing(transaction, context.schoolId, { groupId: id }, data);
  });
  return [{ status: "success", message: said(context, "groupCreated"), payload: { _id: id } }];
}

export function updateClassroom({
  body,
  context,
}: Call<"/classroom/update-classroom">): Reply<"/classroom/update-classroom"> {
  const found = ownClassroom(context.db, context.schoolId, body.classroomId);
  if (found === undefined) return { status: "error", message: schoolTexts.unitMissing(context.locale) };
  const data = body.classroomData;
  if (!teachersKnown(context.db, context.schoolId, [data.teacher])) {
    return { status: "error", message: said(context, "classTeacherUnknown") };
  }
  context.db.transaction((transaction) => {
    transaction.update(classrooms).set(classroomColumns(data)).where(eq(classrooms.id, found.id)).run();
    writeSchedule(transaction, context.schoolId, found.id, data.schedule);
    // A subject of a group is priced by its group.
    if (found.groupId === null) writePricing(transaction, context.schoolId, { classroomId: found.id }, data);
  });
  return { status: "success", message: said(context, "classroomUpdated") };
}

export function updateGroup({
  body,
  context,
}: Call<"/classroom/update-group">): Reply<"/classroom/update-group"> {
  const found = ownGroup(context.db, context.schoolId, body.groupId);
  if (found === undefined) return { status: "error", message: schoolTexts.unitMissing(context.locale) };
  const data = body.groupData;
  context.db.transaction((transaction) => {
    transaction.update(groups).set(groupColumns(data)).where(eq(groups.id, found.id)).run();
    writePricing(transaction, context.schoolId, { groupId: found.id }, data);
  });
  return { status: "success", message: said(context, "groupUpdated") };
}

export function deleteClassroom({
  body,
  context,
}: Call<"/classroom/delete-classroom">): Reply<"/classroom/delete-classroom"> {
  const found = ownClassroom(context.db, context.schoolId, body.classroomId);
  if (found === undefined) return { status: "error", message: schoolTexts.unitMissing(context.locale) };
  // Timetable, offers, enrolments, marks, attendance and posts go with it; receipts stay.
  context.db.delete(classrooms).where(eq(classrooms.id, found.id)).run();
  return { status: "success", message: said(context, "unitDeleted") };
}

export function deleteGroup({
  body,
  context,
}: Call<"/classroom/delete-group">): Reply<"/classroom/delete-group"> {
  const found = ownGroup(context.db, context.schoolId, body.groupId);
  if (found === undefined) return { status: "error", message: schoolTexts.unitMissing(context.locale) };
  context.db.delete(groups).where(eq(groups.id, found.id)).run();
  return { status: "success", message: said(context, "unitDeleted") };
}
