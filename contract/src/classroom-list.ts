import { z } from "zod";
import { classroomUnit, groupUnit, unitTeacher } from "./class-unit";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** A class of a flat school, or a group of a grouped one, as the pickers list it. */
export const teachingUnit = z.looseObject({
  _id: z.string(),
  title: z.string(),
  level: z.string().nullish(),
});
export type TeachingUnit = z.infer<typeof teachingUnit>;

/** A classroom as the classes list shows it; `event` is its coming session, `nextSession` the same without one. */
export const classroomListRow = teachingUnit.extend({
  field: z.string().nullish(),
  frontPicture: z.string().nullish(),
  teacher: unitTeacher.nullish(),
  mode: z.string().nullish(),
  studentsCount: z.number().nullish(),
  maxStudents: z.number().nullish(),
  event: z.looseObject({ date: z.number() }).nullish(),
  nextSession: z.number().nullish(),
});
export type ClassroomListRow = z.infer<typeof classroomListRow>;

/** A group as the classes list shows it; of its subjects only how many there are is used. */
export const groupListRow = teachingUnit.extend({
  major: z.string().nullish(),
  frontPicture: z.string().nullish(),
  classrooms: z.array(z.looseObject({ _id: z.string() })).nullish(),
  studentsCount: z.number().nullish(),
  maxStudents: z.number().nullish(),
});
export type GroupListRow = z.infer<typeof groupListRow>;

/** The list's narrowing: each list is sent only when it holds a value. */
export const classListFilters = z.object({
  level: z.array(z.string().max(40)).max(20).optional(),
  academicYear: z.array(z.string().max(40)).max(20).optional(),
  specialization: z.array(z.string().max(40)).max(20).optional(),
});
export type ClassListFilters = z.infer<typeof classListFilters>;

/** Per kind of unit: where its next page starts (null at the end), and whether it ended. */
const perKind = <Item extends z.ZodType>(item: Item) =>
  z.object({ classrooms: item.optional(), groups: item.optional() });

/**
 * The school's classes (flat schools) or groups (grouped schools) whose title holds the keyword,
 * a page at a time, narrowed by level, academic year and specialization. Archived ones are left out
 * unless `status` asks for them. With `classroomId` or `groupId` it reads that one unit instead, as
 * `classroom` or `group`.
 */
export const getClassrooms = operation({
  group: "classroom",
  name: "get-classrooms",
  access: "school",
  body: z.object({
    pagination: z
      .object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(100) })
      .optional(),
    keyword: z.string().max(100).optional(),
    status: z.enum(["notArchived", "archived", "all"]).optional(),
    fetchBy: z.object({ userType: z.string(), userId: z.string().optional() }).optional(),
    filters: classListFilters.optional(),
    classroomId: z.string().min(1).nullish(),
    groupId: z.string().min(1).nullish(),
    itemsType: z.enum(["classrooms", "groups"]).optional(),
  }),
  reply: envelope(
    z.object({
      classrooms: z.array(classroomListRow).optional(),
      groups: z.array(groupListRow).optional(),
      cursor: perKind(z.string().nullable()).optional(),
      isDone: perKind(z.boolean()).optional(),
      classroom: classroomUnit.optional(),
      group: groupUnit.optional(),
    }),
  ),
});

export const classroomList = [getClassrooms] as const;
