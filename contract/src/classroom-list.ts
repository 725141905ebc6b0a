import { z } from "zod";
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
 * a page at a time. Archived ones are left out unless `status` asks for them.
 */
export const getClassrooms = operation({
  group: "classroom",
  name: "get-classrooms",
  access: "school",
  body: z.object({
    pagination: z.object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(100) }),
    keyword: z.string().max(100).optional(),
    status: z.enum(["notArchived", "archived", "all"]).optional(),
    fetchBy: z.object({ userType: z.string(), userId: z.string().optional() }).optional(),
    filters: z.record(z.string(), z.json()).optional(),
  }),
  reply: envelope(
    z.object({
      classrooms: z.array(teachingUnit).optional(),
      groups: z.array(teachingUnit).optional(),
      cursor: z.string().nullable().optional(),
      isDone: z.boolean().optional(),
    }),
  ),
});

export const classroomList = [getClassrooms] as const;
