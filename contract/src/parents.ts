import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";
import { statItem } from "./students";

/** How a parent stands to a child of the school. */
export const parentalRelations = ["mother", "father", "guardian", "brother", "sister", "other"] as const;
export const parentalRelation = z.enum(parentalRelations);
export type ParentalRelation = z.infer<typeof parentalRelation>;

/** The kinds of account a list row may name. */
export const listedUserType = z.enum(["staff", "teacher", "student", "parent", "school"]);

const childReference = z.object({ _id: z.string(), name: z.string(), last: z.string() });

/** A parent as the list returns them, with the children linked to them. */
export const parentRow = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  cardKey: z.union([z.string(), z.object({ cardKey: z.string() })]).optional(),
  userType: z.string().optional(),
  students: z.array(childReference).optional(),
  /** The relation of the parent's first link, when they have one. */
  parentalRelation: z.string().nullable().optional(),
});
export type ParentRow = z.infer<typeof parentRow>;

export const getParents = operation({
  group: "classroom",
  name: "get-parents",
  access: "school",
  body: z.union([
    z.object({ statsOnly: z.literal(true) }),
    z.object({
      pagination: z.object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(200) }),
      filters: z
        .object({ keyword: z.string().optional(), parentalRelation: z.array(parentalRelation).optional() })
        .optional(),
    }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      parents: z.array(parentRow).optional(),
      cursor: z.string().nullable().optional(),
    }),
  ),
});

/** A child as the parent's profile shows them. */
export const linkedChild = childReference.extend({
  phoneNumber: z.string().nullable().optional(),
  email: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
});
export type LinkedChild = z.infer<typeof linkedChild>;

export const parentInfo = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  username: z.string().optional(),
  profilePicture: z.string().nullable().optional(),
});
export type ParentInfo = z.infer<typeof parentInfo>;

export const getParentInfo = operation({
  group: "classroom",
  name: "get-parent-info",
  access: "school",
  body: z.object({ parentId: z.string().min(1) }),
  reply: envelope(
    z.object({ parent: parentInfo, cardKey: z.string().optional(), students: z.array(linkedChild) }),
  ),
});

/** Students of the school whose username or name holds the keyword, for linking. */
export const searchSchoolStudents = operation({
  group: "classroom",
  name: "search-school-students",
  access: "school",
  body: z.object({ keyword: z.string() }),
  reply: envelope(
    z.object({
      students: z.array(
        z.object({
          _id: z.string(),
          name: z.string(),
          last: z.string(),
          username: z.string().optional(),
          profilePicture: z.string().nullable().optional(),
        }),
      ),
    }),
  ),
});

/** Links a parent to students of the school, with the relation they stand in. */
export const addParentStudents = operation({
  group: "common",
  name: "add-parent-students",
  access: "school",
  body: z.object({
    parentId: z.string().min(1),
    students: z.array(z.string().min(1)).min(1),
    relationData: z.object({ parentalRelation }),
  }),
  reply: messageReply,
});

export const parents = [getParents, getParentInfo, searchSchoolStudents, addParentStudents] as const;
