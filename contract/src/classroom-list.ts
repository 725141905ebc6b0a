import { z } from "zod";
import { classroomUnit, groupUnit } from "./class-unit";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** A class of a flat school, or a group of a grouped one, as the pickers list it. */
export const teachingUnit = z.looseObject({
  _id: z.string(),
  title: z.string(),
  level: z.string().nullish(),
});
export type TeachingUnit = z.infer<typeof teachingUnit>;

/**
 * The school's classes (flat schools) or groups (grouped schools) whose title holds the keyword,
 * a page at a time. Archived ones are left out unless `status` asks for them. With `classroomId` or
 * `groupId` it reads that one unit instead, as `classroom` or `group`.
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
    filters: z.record(z.string(), z.json()).optional(),
    classroomId: z.string().min(1).nullish(),
    groupId: z.string().min(1).nullish(),
    itemsType: z.enum(["classrooms", "groups"]).optional(),
  }),
  reply: envelope(
    z.object({
      classrooms: z.array(teachingUnit).optional(),
      groups: z.array(teachingUnit).optional(),
      cursor: z.string().nullable().optional(),
      isDone: z.boolean().optional(),
      classroom: classroomUnit.optional(),
      group: groupUnit.optional(),
    }),
  ),
});

export const classroomList = [getClassrooms] as const;
