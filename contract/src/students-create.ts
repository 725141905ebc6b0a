import { z } from "zod";
import { verificationType } from "./account";
import { envelope } from "./envelope";
import { location } from "./location";
import { operation } from "./operation";
import { schoolType } from "./school-types";

/** The people a school registers itself; each gets an access card. */
export const registeredUserType = z.enum(["student", "teacher", "parent"]);

/** The placeholder address sent while the platform makes up the person's e-mail. */
export const generatedEmailPlaceholder = "generate-new-identifier@kelto.app";

// At least ten digits once every other character is removed.
const phoneNumber = z
  .string()
  .refine((phone) => phone.replace(/\D/g, "").length >= 10, "a phone number has 10 digits");

const sharedUserData = {
  name: z.string().trim().min(1),
  phoneNumber,
  email: z.string().trim().min(1).nullable(),
  password: z.string().min(8),
  location,
  description: z.string().max(200),
  verificationType: verificationType.nullable(),
  profilePicture: z.string(),
};

/** A person of the school: a student, teacher or parent. */
const personData = z.object({
  ...sharedUserData,
  last: z.string().trim().min(1),
  userType: registeredUserType,
  schoolType: z.null(),
  DOB: z.number().int().nullable(),
  gender: z.enum(["male", "female"]).nullable(),
});

/** A branch: a school account of its own type, without a last name, birth date or gender. */
const branchData = z.object({
  ...sharedUserData,
  last: z.null(),
  userType: z.literal("school"),
  schoolType,
  DOB: z.null(),
  gender: z.null(),
});

export const classroomRegistrationBody = z.object({
  userData: z.discriminatedUnion("userType", [personData, branchData]),
  /** True: the platform makes up the e-mail address, and the one sent is the placeholder. */
  generateNewIdentifier: z.boolean(),
  /**
   * The same while the very same registration is sent again after its answer was lost: the
   * platform then answers the person it created the first time instead of creating another.
   */
  requestId: z.string().min(1).max(100).optional(),
});

export type ClassroomRegistrationBody = z.infer<typeof classroomRegistrationBody>;
export type PersonRegistrationData = z.infer<typeof personData>;
export type BranchRegistrationData = z.infer<typeof branchData>;

/** A school registers one of its people; the reply carries the new card key (and made-up e-mail). */
export const classroomRegistration = operation({
  group: "auth",
  name: "classroom-registration",
  access: "school",
  body: classroomRegistrationBody,
  reply: envelope(
    z.object({
      _id: z.string(),
      cardKey: z.string(),
      generatedEmail: z.string().optional(),
    }),
  ),
});

export const studentsCreate = [classroomRegistration] as const;
