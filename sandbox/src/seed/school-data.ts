import type { SchoolType } from "@kelto/contract";
import { newId } from "../accounts/secret";
import { roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf } from "../database/schedule";
import * as tables from "../database/schema";
import { colours, schoolShapes, staffRoles, type UnitPlan, unitPlans } from "./catalogue";
import { type SeedName, seedName } from "./names";
import { Random } from "./random";
import { seedActivity } from "./school-activity";
import { seedTeacherStandings } from "./teachers";

const minute = 60_000;
const hour = 60 * minute;
const day = 24 * hour;

/** How much a seeded school holds. */
export interface SeedSize {
  /** Copies of the type's unit plans (the large school repeats them). */
  unitCopies: number;
  /** Spread over the units in turn. */
  students: number;
  teachers: number;
  staff: number;
  /** Days before today whose sessions have taken place, with attendance. */
  historyDays: number;
  /** A boarding unit whose sessions cover every hour of the week, so some class is always running. */
  alwaysInSession: boolean;
  /** Marks, posts, conversations and notifications. */
  activity: "full" | "light";
}

export const demoSize: SeedSize = {
  unitCopies: 1,
  students: 126,
  teachers: 12,
  staff: 8,
  historyDays: 7,
  alwaysInSession: true,
  activity: "full",
};

export const smallSize: SeedSize = {
  unitCopies: 1,
  students: 14,
  teachers: 4,
  staff: 2,
  historyDays: 2,
  alwaysInSession: false,
  activity: "light",
};

/** The school of 5,000 students that the sandbox adds on request. */
export const largeSize: SeedSize = {
  unitCopies: 20,
  students: 5000,
  teachers: 150,
  staff: 25,
  historyDays: 0,
  alwaysInSession: false,
  activity: "light",
};

export interface SeededSchool {
  id: string;
  /** The id of the school's own account: the owner of what the school writes. */
  accountId: string;
  name: string;
  schoolType: SchoolType;
}

type Row<Table extends { $inferInsert: unknown }> = Table["$inferInsert"];

/** The rows of one school, gathered before they are written in one go. */
export interface SchoolRows {
  people: Row<typeof tables.people>[];
  parentLinks: Row<typeof tables.parentLinks>[];
  groups: Row<typeof tables.groups>[];
  classrooms: Row<typeof tables.classrooms>[];
  scheduleSessions: Row<typeof tables.scheduleSessions>[];
  packs: Row<typeof tables.packs>[];
  fees: Row<typeof tables.fees>[];
  enrolments: Row<typeof tables.enrolments>[];
  receipts: Row<typeof tables.receipts>[];
  calendarEvents: Row<typeof tables.calendarEvents>[];
  attendances: Row<typeof tables.attendances>[];
  marks: Row<typeof tables.marks>[];
  markValues: Row<typeof tables.markValues>[];
  posts: Row<typeof tables.posts>[];
  postOptions: Row<typeof tables.postOptions>[];
  postChoices: Row<typeof tables.postChoices>[];
  postComments: Row<typeof tables.postComments>[];
  postLikes: Row<typeof tables.postLikes>[];
  homeworkSubmissions: Row<typeof tables.homeworkSubmissions>[];
  conversations: Row<typeof tables.conversations>[];
  messages: Row<typeof tables.messages>[];
  notifications: Row<typeof tables.notifications>[];
  notificationReads: Row<typeof tables.notificationReads>[];
  canteenMenus: Row<typeof tables.canteenMenus>[];
  canteenUnits: Row<typeof tables.canteenUnits>[];
  fingerprints: Row<typeof tables.fingerprints>[];
}

type Person = Row<typeof tables.people> & { id: string };
type Classroom = Row<typeof tables.classrooms> & { id: string };

/** A teaching unit as the seed built it: where students enrol and the classrooms they attend. */
export interface SeededUnit {
  kind: "classroom" | "group";
  id: string;
  title: string;
  classrooms: Classroom[];
  students: Person[];
  /** How old its students are, in years. */
  ages: [number, number];
}

/** Everything the notifications of a school are made from. */
export interface SeedStory {
  school: SeededSchool;
  now: number;
  random: Random;
  rows: SchoolRows;
  units: SeededUnit[];
  students: Person[];
  teachers: Person[];
}

const gateways = ["cash", "cash", "cash", "ccp", "baridimob", "cib"];

function localMidnight(instant: number): number {
  const moment = new Date(instant);
  moment.setHours(0, 0, 0, 0);
  return moment.getTime();
}

/** 1 September of the school year `now` is in (it begins in August), never after `now`. */
function schoolYearStart(now: number): number {
  const moment = new Date(now);
  const year = moment.getMonth() >= 7 ? moment.getFullYear() : moment.getFullYear() - 1;
  return Math.min(new Date(year, 8, 1).getTime(), now - 60 * day);
}

const usernameWords: Record<tables.PersonKind, string> = {
  student: "eleve",
  teacher: "enseignant",
  parent: "parent",
  staff: "personnel",
};

function slug(text: string): string {
  const plain = text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "");
  return plain;
}

/** Fills one school, dated relative to `now`, and writes it. */
export function seedSchoolData(
  db: Queries,
  school: SeededSchool,
  size: SeedSize,
  now: number,
  seed: number,
): void {
  const random = new Random(seed);
  const shape = schoolShapes[school.schoolType];
  const rows: SchoolRows = {
    people: [],
    parentLinks: [],
    groups: [],
    classrooms: [],
    scheduleSessions: [],
    packs: [],
    fees: [],
    enrolments: [],
    receipts: [],
    calendarEvents: [],
    attendances: [],
    marks: [],
    markValues: [],
    posts: [],
    postOptions: [],
    postChoices: [],
    postComments: [],
    postLikes: [],
    homeworkSubmissions: [],
    conversations: [],
    messages: [],
    notifications: [],
    notificationReads: [],
    canteenMenus: [],
    canteenUnits: [],
    fingerprints: [],
  };
  const yearStart = schoolYearStart(now);
  const usernames = new Set<string>();

  const person = (
    kind: tables.PersonKind,
    name: SeedName,
    extra: Partial<Row<typeof tables.people>> = {},
  ): Person => {
    // Names in Arabic letters get a username from the person's role and a number, as schools do.
    const base =
      slug(name.name) === "" || slug(name.last) === ""
        ? `${usernameWords[kind]}${random.text(4, "0123456789")}`
        : `${slug(name.name)}.${slug(name.last)}`;
    let username = base;
    for (let suffix = 2; usernames.has(username); suffix++) username = `${base}${suffix}`;
    usernames.add(username);
    const row: Person = {
      id: newId(),
      schoolId: school.id,
      kind,
      name: name.name,
      last: name.last,
      username,
      email: `${username}@kelto.localhost`,
      phone: `0${random.pick(["5", "6", "7"])}${random.text(8, "0123456789")}`,
      gender: name.gender,
      birthDate: null,
      profilePicture: null,
      cardKey: random.text(16),
      description: null,
      wilaya: null,
      commune: null,
      role: null,
      salaryType: null,
      salaryAmount: null,
      createdAt: yearStart - random.between(1, 40) * day,
      leftAt: null,
      ...extra,
    };
    rows.people.push(row);
    return row;
  };

  const teachers = Array.from({ length: size.teachers }, () => {
    const salary = random.pick([
      { salaryType: "fixed" as const, salaryAmount: random.between(9, 16) * 5000 },
      { salaryType: "share" as const, salaryAmount: random.pick([30, 40, 50]) },
      { salaryType: "bySession" as const, salaryAmount: random.pick([1500, 2000, 2500]) },
      { salaryType: "byHour" as const, salaryAmount: random.pick([800, 1000, 1200]) },
    ]);
    return person("teacher", seedName(random), salary);
  });
  for (let index = 0; index < size.staff; index++) {
    person("staff", seedName(random), {
      role: staffRoles[index % staffRoles.length] ?? "other",
      salaryType: "fixed",
      salaryAmount: random.between(6, 12) * 5000,
    });
  }

  // Teaching units and their weekly schedules.
  const units: SeededUnit[] = [];
  const plans: UnitPlan[] = [];
  for (let copy = 0; copy < size.unitCopies; copy++) {
    for (const plan of unitPlans[school.schoolType]) {
      const suffix =
        size.unitCopies > 1
          ? ` (${String.fromCharCode(65 + (copy % 26))}${Math.floor(copy / 26) || ""})`
          : "";
      plans.push({ ...plan, title: `${plan.title}${suffix}` });
    }
  }
  if (size.alwaysInSession) {
    plans.push({
      title: "Internat - étude surveillée",
      level: "general",
      academicYear: "general",
      major: null,
      subjects: [{ title: "Étude surveillée et veillée", field: "otherSubject" }],
    });
  }
  // Each subject has its own teachers, shared between the units that teach it.
  const fields = [...new Set(plans.flatMap((plan) => plan.subjects.map((subject) => subject.field)))];
  const teachersOf = new Map<string, Person[]>();
  teachers.forEach((teacher, index) => {
    const field = fields[index % fields.length] ?? "otherSubject";
    teachersOf.set(field, [...(teachersOf.get(field) ?? []), teacher]);
  });
  const turns = new Map<string, number>();
  let anyTurn = 0;
  const teacherFor = (field: string): Person => {
    const pool = teachersOf.get(field);
    if (pool === undefined) return teachers[anyTurn++ % teachers.length] as Person;
    const turn = turns.get(field) ?? 0;
    turns.set(field, turn + 1);
    return pool[turn % pool.length] as Person;
  };

  plans.forEach((plan, planIndex) => {
    const colour = colours[planIndex % colours.length] ?? "#5652a2";
    const boarding = size.alwaysInSession && planIndex === plans.length - 1;
    const priced = pricing(random, shape.payment, shape.modes);
    let groupId: string | null = null;
    if (shape.structure === "grouped") {
      groupId = newId();
      rows.groups.push({
        id: groupId,
        schoolId: school.id,
        title: plan.title,
        level: plan.level,
        major: plan.major,
        academicYear: plan.academicYear,
        semestersNumber: 3,
        mode: priced.mode,
        price: priced.price,
        period: priced.period,
        color: colour,
        description: null,
        frontPicture: null,
        backPicture: null,
        maxStudents: Math.max(30, Math.ceil(size.students / Math.max(1, plans.length) / 5) * 5),
        startDate: yearStart,
        endDate: new Date(new Date(yearStart).getFullYear() + 1, 5, 30).getTime(),
        archivedAt: null,
        createdAt: yearStart - 20 * day,
      });
    }
    const unitClassrooms = plan.subjects.map((subject, subjectIndex): Classroom => {
      const classroom: Classroom = {
        id: newId(),
        schoolId: school.id,
        groupId,
        title: shape.structure === "grouped" ? subject.title : plan.title,
        field: subject.field,
        level: plan.level,
        academicYear: plan.academicYear,
        majors: plan.major === null ? [] : [plan.major],
        teacherId: teacherFor(subject.field).id,
        coefficient: groupId === null ? null : subjectIndex < 2 ? 4 : 2,
        mode: groupId === null ? priced.mode : null,
        price: groupId === null ? priced.price : null,
        period: groupId === null ? priced.period : null,
        color: colour,
        description: null,
        frontPicture: null,
        backPicture: null,
        maxStudents: groupId === null ? 24 : null,
        wilaya: null,
        commune: null,
        fullLocation: null,
        startDate: yearStart,
        endDate: new Date(new Date(yearStart).getFullYear() + 1, 5, 30).getTime(),
        archivedAt: null,
        createdAt: yearStart - 20 * day,
      };
      rows.classrooms.push(classroom);
      return classroom;
    });
    const sessions = boarding
      ? boardingTimetable()
      : regularTimetable(random, unitClassrooms.length, shape.structure === "grouped");
    for (const session of sessions) {
      const classroom = unitClassrooms[session.subject] as Classroom;
      rows.scheduleSessions.push({
        id: newId(),
        schoolId: school.id,
        classroomId: classroom.id,
        day: session.day,
        startTime: session.startTime,
        endTime: session.endTime,
        isOnline: false,
        link: "",
      });
    }
    const owner =
      groupId === null
        ? { classroomId: unitClassrooms[0]?.id ?? null, groupId: null }
        : { classroomId: null, groupId };
    if (priced.fees.length > 0) {
      for (const fee of priced.fees) {
        rows.fees.push({
          id: newId(),
          schoolId: school.id,
          ...owner,
          title: fee.title,
          type: fee.type,
          price: fee.price,
          deadLine: yearStart + fee.dueAfterDays * day,
          startDate: fee.type === "required" ? yearStart : null,
          endDate: null,
        });
      }
    }
    if (priced.mode === "monthly" && priced.price !== null) {
      rows.packs.push({
        id: newId(),
        schoolId: school.id,
        ...owner,
        price: priced.price * 3 - 1000,
        period: 3,
      });
    }
    units.push({
      kind: groupId === null ? "classroom" : "group",
      id: groupId ?? (unitClassrooms[0] as Classroom).id,
      title: plan.title,
      classrooms: unitClassrooms,
      students: [],
      ages: agesOf(plan, school.schoolType),
    });
  });

  // Students, their families and their enrolments with what they paid.
  const students: Person[] = [];
  for (let index = 0; index < size.students; index++) {
    const unit = units[index % units.length] as SeededUnit;
    const name = seedName(random);
    const student = person("student", name, {
      birthDate: new Date(
        new Date(now).getFullYear() - random.between(...unit.ages),
        random.between(0, 11),
        random.between(1, 28),
      ).getTime(),
      createdAt: yearStart - random.between(0, 20) * day,
    });
    students.push(student);
    unit.students.push(student);
    enrol(rows, random, school, unit, student, yearStart, now, rows.fees, shape.payment);
    if (random.chance(0.6)) {
      const relation = random.chance(0.55)
        ? "mother"
        : random.pick(["father", "father", "guardian", "brother"] as const);
      const parent = person("parent", seedName(random, relation === "mother" ? "female" : "male", name.last));
      rows.parentLinks.push({
        id: newId(),
        schoolId: school.id,
        parentId: parent.id,
        studentId: student.id,
        relation,
        createdAt: student.createdAt,
      });
    }
  }
  // A few students of flat schools take a second class.
  if (shape.structure === "flat") {
    for (const student of random.sample(students, Math.floor(students.length / 5))) {
      const other = random.pick(units);
      if (other.students.includes(student)) continue;
      other.students.push(student);
      enrol(rows, random, school, other, student, yearStart, now, rows.fees, shape.payment);
    }
  }

  payTheStaff(rows, random, school, now, yearStart);
  seedTeacherStandings(rows, school, now, seed);
  takenSessions(rows, random, school, units, size.historyDays, now, shape.attendance);
  if (size.activity === "full" || size.unitCopies === 1)
    gradeTheUnits(rows, random, school, units, now, yearStart);
  for (const student of random.sample(students, Math.min(students.length, 12))) {
    rows.fingerprints.push({
      id: newId(),
      schoolId: school.id,
      personId: student.id,
      finger: random.pick(["right-index", "left-index", "right-thumb"]),
      template: Buffer.from(random.text(384, "0123456789abcdef"), "hex").toString("base64"),
      createdAt: student.createdAt + day,
    });
  }
  if (shape.structure === "grouped" && school.schoolType !== "university")
    serveTheCanteen(rows, random, school, units, now);

  seedActivity({ school, now, random, rows, units, students, teachers }, size.activity);
  writeRows(db, rows);
}

/** Algerian pupils start primary school at 6: a year of a level gives their age. */
function agesOf(plan: UnitPlan, schoolType: SchoolType): [number, number] {
  const year = Number(plan.academicYear);
  const known = Number.isInteger(year);
  if (plan.level === "primaire" && known) return [5 + year, 6 + year];
  if (plan.level === "cem" && known) return [10 + year, 11 + year];
  if (plan.level === "lycee" && known) return [14 + year, 15 + year];
  if (plan.level === "university") return [19, 25];
  if (schoolType === "preschool") return [3, 5];
  // The boarders of a private school come from every class.
  if (schoolType === "private") return [11, 18];
  return [16, 35];
}

interface Pricing {
  mode: "monthly" | "sessional" | "hourly" | "elements" | null;
  price: number | null;
  period: number | null;
  fees: { title: string; type: "required" | "optional"; price: number; dueAfterDays: number }[];
}

function pricing(random: Random, payment: "modes" | "elements" | "none", modes: readonly string[]): Pricing {
  if (payment === "none") return { mode: null, price: null, period: null, fees: [] };
  if (payment === "elements") {
    return {
      mode: "elements",
      price: null,
      period: null,
      fees: [
        { title: "Frais d'inscription", type: "required", price: 15_000, dueAfterDays: 15 },
        {
          title: "Premier trimestre",
          type: "required",
          price: random.pick([35_000, 40_000, 45_000]),
          dueAfterDays: 30,
        },
        {
          title: "Deuxième trimestre",
          type: "required",
          price: random.pick([35_000, 40_000, 45_000]),
          dueAfterDays: 120,
        },
        { title: "Transport scolaire", type: "optional", price: 12_000, dueAfterDays: 30 },
        { title: "Cantine", type: "optional", price: 18_000, dueAfterDays: 30 },
      ],
    };
  }
  const mode = random.pick(modes) as "monthly" | "sessional" | "hourly";
  if (mode === "monthly")
    return { mode, price: random.pick([3000, 3500, 4000, 12_000]), period: 1, fees: [] };
  if (mode === "sessional") return { mode, price: random.pick([4000, 5000]), period: 4, fees: [] };
  return { mode, price: random.pick([600, 800]), period: 1, fees: [] };
}

/** Enrols a student in a unit with what they took on, and the receipts of what they paid for it. */
function enrol(
  rows: SchoolRows,
  random: Random,
  school: SeededSchool,
  unit: SeededUnit,
  student: Person,
  yearStart: number,
  now: number,
  fees: SchoolRows["fees"],
  payment: "modes" | "elements" | "none",
): void {
  const startDate = Math.min(now - 10 * day, yearStart + random.between(0, 25) * day);
  const owner = unit.kind === "group" ? { groupId: unit.id } : { classroomId: unit.id };
  const enrolment: Row<typeof tables.enrolments> & { id: string } = {
    id: newId(),
    schoolId: school.id,
    studentId: student.id,
    classroomId: null,
    groupId: null,
    ...owner,
    totalPrice: 0,
    itemsNumber: 0,
    selectedFees: [],
    startDate,
    endDate: null,
    createdAt: startDate,
  };
  if (payment === "elements") {
    const offered = fees.filter((fee) =>
      unit.kind === "group" ? fee.groupId === unit.id : fee.classroomId === unit.id,
    );
    const chosen = offered.filter((fee) => fee.type === "required" || random.chance(0.35));
    enrolment.selectedFees = chosen.map((fee) => ({ feeId: fee.id as string, price: fee.price }));
    enrolment.totalPrice = chosen.reduce((sum, fee) => sum + fee.price, 0);
  } else if (payment === "modes") {
    const classroom = unit.classrooms[0] as Classroom;
    const group = rows.groups.find((row) => row.id === unit.id);
    const mode = group?.mode ?? classroom.mode;
    const price = group?.price ?? classroom.price ?? 0;
    const periods = random.between(1, 3);
    enrolment.itemsNumber = periods * ((group?.period ?? classroom.period) || 1);
    enrolment.totalPrice = price * periods;
    if (mode === "monthly") enrolment.endDate = startDate + 30 * enrolment.itemsNumber * day;
  }
  rows.enrolments.push(enrolment);
  if (enrolment.totalPrice <= 0) return;
  // Most families are up to date, some pay in parts and owe the rest, a few have paid nothing yet.
  const roll = random.next();
  const share = roll < 0.68 ? 1 : roll < 0.9 ? random.pick([0.3, 0.5, 0.6, 0.75]) : 0;
  let owed = roundMoney(enrolment.totalPrice * share);
  const instalments = owed > 30_000 ? random.between(1, 3) : 1;
  for (let index = 0; index < instalments && owed > 0; index++) {
    const value =
      index === instalments - 1 ? owed : roundMoney(Math.round(owed / (instalments - index) / 500) * 500);
    owed = roundMoney(owed - value);
    // Instalments spread from the enrolment to the second term's deadline, or to today.
    const span = Math.max(0, Math.min(now - 2 * day, startDate + 130 * day) - startDate);
    const date = Math.min(
      now - hour,
      startDate +
        Math.round((span * index) / instalments) +
        random.between(0, 3) * day +
        random.between(8, 16) * hour,
    );
    rows.receipts.push({
      id: newId(),
      schoolId: school.id,
      type: "broker",
      subType: null,
      category: null,
      title: unit.title,
      value,
      date,
      status: "success",
      gateway: random.pick(gateways),
      senderId: student.id,
      senderName: `${student.name} ${student.last}`,
      receiverId: null,
      receiverName: school.name,
      enrolmentId: enrolment.id,
      paidAsset: null,
      duration: enrolment.endDate == null ? null : Math.round((enrolment.endDate - startDate) / day),
      note: null,
      createdAt: date,
    });
  }
}

/** Salaries of the last months and the running costs, as money out. */
function payTheStaff(
  rows: SchoolRows,
  random: Random,
  school: SeededSchool,
  now: number,
  yearStart: number,
): void {
  const paidPeople = rows.people.filter((row) => row.kind === "teacher" || row.kind === "staff");
  for (let monthsAgo = 3; monthsAgo >= 1; monthsAgo--) {
    const payday = new Date(now);
    payday.setMonth(payday.getMonth() - monthsAgo + 1, 1);
    payday.setHours(10, 0, 0, 0);
    const date = Math.min(payday.getTime(), now - day);
    if (date < yearStart) continue;
    for (const paid of paidPeople) {
      const value =
        paid.salaryType === "fixed"
          ? (paid.salaryAmount ?? 0)
          : random.between(8, 20) * (paid.salaryType === "share" ? 2500 : 1500);
      rows.receipts.push({
        id: newId(),
        schoolId: school.id,
        type: "payout",
        subType: null,
        category: "salary",
        title: `Salaire - ${paid.name} ${paid.last}`,
        value,
        date,
        status: "success",
        gateway: random.pick(["ccp", "cash"]),
        senderId: null,
        senderName: school.name,
        receiverId: paid.id,
        receiverName: `${paid.name} ${paid.last}`,
        enrolmentId: null,
        paidAsset: null,
        duration: null,
        note: null,
        createdAt: date,
      });
    }
    for (const [category, title, value] of [
      ["utility_bill", "Facture Sonelgaz", random.between(18, 40) * 1000],
      ["supplier", "Fournitures de bureau", random.between(5, 15) * 1000],
    ] as const) {
      rows.receipts.push({
        id: newId(),
        schoolId: school.id,
        type: "payout",
        subType: null,
        category,
        title,
        value,
        date: date + 3 * day < now ? date + 3 * day : date,
        status: "success",
        gateway: "ccp",
        senderId: null,
        senderName: school.name,
        receiverId: null,
        receiverName: category === "utility_bill" ? "Sonelgaz" : "Papeterie El Nour",
        enrolmentId: null,
        paidAsset: null,
        duration: null,
        note: null,
        createdAt: date,
      });
    }
  }
}

interface TimetableSession {
  subject: number;
  day: "0" | "1" | "2" | "3" | "4" | "5" | "6";
  startTime: string;
  endTime: string;
}

const weekDays = ["0", "1", "2", "3", "4", "5", "6"] as const;

/**
 * A group's week from Sunday to Thursday, every slot taught, or a class's two or three evenings.
 * Subjects take the slots in turn.
 */
function regularTimetable(random: Random, subjects: number, fullDays: boolean): TimetableSession[] {
  if (fullDays) {
    const slots = [
      ["08:00", "10:00"],
      ["10:00", "12:00"],
      ["13:00", "15:00"],
      ["15:00", "16:00"],
    ] as const;
    const sessions: TimetableSession[] = [];
    let turn = random.between(0, subjects - 1);
    for (const day of ["1", "2", "3", "4", "5"] as const) {
      for (const [startTime, endTime] of slots)
        sessions.push({ subject: turn++ % subjects, day, startTime, endTime });
    }
    return sessions;
  }
  const sessions: TimetableSession[] = [];
  for (let subject = 0; subject < subjects; subject++) {
    for (const day of random.sample(weekDays, random.between(2, 3))) {
      const start = random.between(9, 18);
      sessions.push({
        subject,
        day,
        startTime: `${String(start).padStart(2, "0")}:00`,
        endTime: `${String(start + 1).padStart(2, "0")}:30`,
      });
    }
  }
  return sessions;
}

/** The boarders' study and night hours: every hour the groups are not in class, the whole weekend too. */
function boardingTimetable(): TimetableSession[] {
  const sessions: TimetableSession[] = [];
  for (const day of weekDays) {
    const weekend = day === "0" || day === "6";
    const hours = weekend
      ? [
          ["00:00", "08:00"],
          ["08:00", "12:00"],
          ["12:00", "13:00"],
          ["13:00", "18:00"],
          ["18:00", "24:00"],
        ]
      : [
          ["00:00", "08:00"],
          ["12:00", "13:00"],
          ["16:00", "24:00"],
        ];
    for (const [startTime, endTime] of hours)
      sessions.push({ subject: 0, day, startTime: startTime as string, endTime: endTime as string });
  }
  return sessions;
}

/**
 * The sessions of the last days that have ended, with the presence of the unit's students: at each
 * session, or once for the whole day (a day-based event) where the school takes attendance by day.
 */
function takenSessions(
  rows: SchoolRows,
  random: Random,
  school: SeededSchool,
  units: SeededUnit[],
  days: number,
  now: number,
  level: "session" | "day",
): void {
  const reasons = ["Malade", "Rendez-vous médical", "Raison familiale", "مرض"];
  const event = (unit: SeededUnit, fields: Partial<Row<typeof tables.calendarEvents>> & { date: number }) => {
    const id = newId();
    rows.calendarEvents.push({
      id,
      schoolId: school.id,
      type: "session",
      subType: "weekly",
      title: null,
      description: null,
      endTime: null,
      status: null,
      isDayBased: false,
      isOnline: false,
      link: null,
      classroomId: null,
      groupId: unit.kind === "group" ? unit.id : null,
      receiptId: null,
      createdAt: fields.date,
      ...fields,
    });
    return id;
  };
  const takePresence = (unit: SeededUnit, eventId: string, start: number, end: number) => {
    for (const student of unit.students) {
      const present = random.chance(0.9);
      const justified = !present && random.chance(0.5);
      rows.attendances.push({
        id: newId(),
        schoolId: school.id,
        eventId,
        studentId: student.id,
        isPresent: present,
        presentTime: present ? start + random.between(-10, 12) * minute : null,
        absenceReason: justified ? random.pick(reasons) : null,
        note: null,
        absenceDecision: justified
          ? random.pick(["accepted", "accepted", "refused", "no-decision"] as const)
          : null,
        attachments: [],
        updatedAt: end,
      });
    }
  };
  for (let back = days; back >= 0; back--) {
    const midnight = localMidnight(now - back * day);
    const scheduleDay = scheduleDayOf(midnight);
    for (const unit of units) {
      const held = unit.classrooms.flatMap((classroom) =>
        rows.scheduleSessions
          .filter((session) => session.classroomId === classroom.id && session.day === scheduleDay)
          .map((session) => ({ classroom, ...occurrenceOn(session, midnight) }))
          .filter((occurrence) => occurrence.endTime <= now),
      );
      if (level === "day") {
        // Only whole days that are over; the first session of the day is when pupils arrive.
        if (back === 0 || held.length === 0) continue;
        const arrival = Math.min(...held.map((occurrence) => occurrence.date));
        const eventId = event(unit, {
          subType: "daily",
          isDayBased: true,
          date: midnight,
          endTime: midnight + day - 1,
          classroomId: unit.kind === "classroom" ? unit.id : null,
        });
        takePresence(unit, eventId, arrival, midnight + day - 1);
        continue;
      }
      for (const { classroom, date, endTime } of held) {
        const cancelled = random.chance(0.02);
        const eventId = event(unit, {
          description: cancelled ? "Enseignant absent" : null,
          date,
          endTime,
          status: cancelled ? "canceled" : null,
          classroomId: classroom.id,
        });
        if (!cancelled) takePresence(unit, eventId, date, endTime);
      }
    }
  }
}

/** Two assessed works per classroom in the first semester, graded out of 20. */
function gradeTheUnits(
  rows: SchoolRows,
  random: Random,
  school: SeededSchool,
  units: SeededUnit[],
  now: number,
  yearStart: number,
): void {
  for (const unit of units) {
    for (const classroom of unit.classrooms) {
      for (const [title, type, coefficient, daysIn] of [
        ["Devoir surveillé 1", "test", 1, 40],
        ["Composition du premier trimestre", "exam", 2, 85],
      ] as const) {
        const date = Math.min(now - 2 * day, yearStart + daysIn * day + 9 * hour);
        const markId = newId();
        let eventId: string | null = null;
        if (type === "exam") {
          eventId = newId();
          rows.calendarEvents.push({
            id: eventId,
            schoolId: school.id,
            type: "mark",
            subType: "exam",
            title,
            description: classroom.title,
            date,
            endTime: date + 2 * hour,
            status: null,
            isDayBased: false,
            isOnline: false,
            link: null,
            classroomId: classroom.id,
            groupId: unit.kind === "group" ? unit.id : null,
            receiptId: null,
            createdAt: date - 14 * day,
          });
        }
        rows.marks.push({
          id: markId,
          schoolId: school.id,
          classroomId: classroom.id,
          eventId,
          title,
          type,
          coefficient,
          maxValue: 20,
          semester: 1,
          date,
          createdAt: date - 14 * day,
        });
        for (const student of unit.students) {
          // Around 12 out of 20, now and then absent from the test.
          const value = random.chance(0.05)
            ? null
            : Math.min(
                20,
                Math.max(
                  2,
                  Math.round((12 + (random.next() + random.next() + random.next() - 1.5) * 7) * 4) / 4,
                ),
              );
          rows.markValues.push({
            id: newId(),
            schoolId: school.id,
            markId,
            studentId: student.id,
            value,
            updatedAt: Math.min(now, date + 5 * day),
          });
        }
      }
    }
    // Each unit has a mock exam coming up in the next days, not graded yet.
    const classroom = unit.classrooms[0];
    if (classroom === undefined) continue;
    const date = localMidnight(now) + random.between(1, 3) * day + 9 * hour;
    const eventId = newId();
    rows.calendarEvents.push({
      id: eventId,
      schoolId: school.id,
      type: "mark",
      subType: "exam",
      title: "Examen blanc",
      description: classroom.title,
      date,
      endTime: date + 2 * hour,
      status: null,
      isDayBased: false,
      isOnline: false,
      link: null,
      classroomId: classroom.id,
      groupId: unit.kind === "group" ? unit.id : null,
      receiptId: null,
      createdAt: now - 6 * day,
    });
    rows.marks.push({
      id: newId(),
      schoolId: school.id,
      classroomId: classroom.id,
      eventId,
      title: "Examen blanc",
      type: "exam",
      coefficient: 1,
      maxValue: 20,
      semester: 1,
      date,
      createdAt: now - 6 * day,
    });
  }
}

/** The week's menu, served to every group. */
function serveTheCanteen(
  rows: SchoolRows,
  random: Random,
  school: SeededSchool,
  units: SeededUnit[],
  now: number,
): void {
  const menu: [string, "breakfast" | "lunch" | "snack", string[], number][] = [
    ["Chorba frik et poulet rôti", "lunch", ["frik", "poulet", "tomate", "coriandre"], 0],
    ["Couscous aux légumes", "lunch", ["semoule", "courgette", "carotte", "pois chiches", "navet"], 1],
    ["Loubia et salade", "lunch", ["haricots blancs", "cumin", "salade verte"], 2],
    ["Berkoukes", "lunch", ["berkoukes", "tomate", "pois chiches"], 3],
    ["Mhajeb et lben", "snack", ["semoule", "oignon", "poivron", "lben"], 4],
    ["Petit déjeuner de l'internat", "breakfast", ["pain", "beurre", "confiture", "lait"], 5],
  ];
  const sunday = localMidnight(now) - new Date(now).getDay() * day;
  for (const [name, type, ingredients, weekday] of menu) {
    const id = newId();
    const startHour = type === "breakfast" ? 7 : type === "snack" ? 15 : 12;
    const start = sunday + weekday * day + startHour * hour;
    rows.canteenMenus.push({
      id,
      schoolId: school.id,
      name,
      type,
      ingredients,
      isPaid: type !== "breakfast",
      price: type === "breakfast" ? null : random.pick([250, 300, 350]),
      isPeriodic: true,
      dayOfWeek: weekday === 5 ? 6 : weekday,
      startDate: start,
      endDate: start + hour,
      createdAt: now - 30 * day,
    });
    for (const unit of units) {
      if (unit.kind !== "group") continue;
      rows.canteenUnits.push({
        id: newId(),
        schoolId: school.id,
        menuId: id,
        classroomId: null,
        groupId: unit.id,
      });
    }
  }
}

/** Writes the rows in dependency order, a few hundred at a time. */
function writeRows(db: Queries, rows: SchoolRows): void {
  const order: [keyof SchoolRows, Parameters<Queries["insert"]>[0]][] = [
    ["people", tables.people],
    ["parentLinks", tables.parentLinks],
    ["groups", tables.groups],
    ["classrooms", tables.classrooms],
    ["scheduleSessions", tables.scheduleSessions],
    ["packs", tables.packs],
    ["fees", tables.fees],
    ["enrolments", tables.enrolments],
    ["receipts", tables.receipts],
    ["calendarEvents", tables.calendarEvents],
    ["attendances", tables.attendances],
    ["marks", tables.marks],
    ["markValues", tables.markValues],
    ["posts", tables.posts],
    ["postOptions", tables.postOptions],
    ["postChoices", tables.postChoices],
    ["postComments", tables.postComments],
    ["postLikes", tables.postLikes],
    ["homeworkSubmissions", tables.homeworkSubmissions],
    ["conversations", tables.conversations],
    ["messages", tables.messages],
    ["notifications", tables.notifications],
    ["notificationReads", tables.notificationReads],
    ["canteenMenus", tables.canteenMenus],
    ["canteenUnits", tables.canteenUnits],
    ["fingerprints", tables.fingerprints],
  ];
  for (const [key, table] of order) {
    const list = rows[key] as Record<string, unknown>[];
    for (let start = 0; start < list.length; start += 200) {
      db.insert(table)
        .values(list.slice(start, start + 200))
        .run();
    }
  }
}
