import { z } from "zod";
import { account, accountSummary, emailPattern, phonePattern } from "./account";
import { envelope, messageReply } from "./envelope";
import { location } from "./location";
import { operation } from "./operation";
import { schoolType } from "./school-types";

export const login = operation({
  group: "auth",
  name: "login",
  access: "public",
  body: z.object({
    identifier: z.string().trim().min(1),
    password: z.string().min(1),
    keepMeLoggedIn: z.boolean(),
  }),
  // "success" carries the token; "unverified" carries the account without one.
  reply: envelope(account),
});

const registrationFields = {
  email: z.string().trim().regex(emailPattern),
  name: z.string().trim().min(1),
  password: z.string().min(8),
  phoneNumber: z.string().trim().regex(phonePattern),
  location: location.refine((place) => place.fullLocation.trim() !== "", "a location is required"),
  verificationType: z.enum(["email", "phone"]),
};

export const registration = z
  .object({
    userData: z.discriminatedUnion("userType", [
      z.object({
        ...registrationFields,
        userType: z.literal("school"),
        schoolType,
        last: z.null(),
        DOB: z.null(),
        gender: z.null(),
      }),
      z.object({
        ...registrationFields,
        userType: z.enum(["teacher", "parent", "student"]),
        schoolType: z.null(),
        last: z.string().trim().min(1),
        DOB: z.number().int().nullable(),
        gender: z.enum(["male", "female"]),
      }),
    ]),
    // Sent for every user type; its defaults ("", "", 0, 0, 0) when the school step was not shown.
    schoolForm: z.object({
      representativeName: z.string(),
      role: z.enum(["", "owner", "manager", "secretary", "teacher", "other"]),
      approximateTeachers: z.number().int().min(0),
      approximateStudents: z.number().int().min(0),
      numberOfBranches: z.number().int().min(0),
    }),
  })
  .refine(
    ({ userData, schoolForm }) =>
      userData.userType !== "school" ||
      (schoolForm.representativeName.trim() !== "" &&
        schoolForm.role !== "" &&
        schoolForm.approximateTeachers > 0 &&
        schoolForm.approximateStudents > 0 &&
        schoolForm.numberOfBranches > 0),
    { message: "a school needs its representative, role and sizes", path: ["schoolForm"] },
  );

export type Registration = z.infer<typeof registration>;

export const register = operation({
  group: "auth",
  name: "register",
  access: "public",
  body: registration,
  reply: envelope(
    z.object({
      _id: z.string(),
      id: z.string(),
      email: z.string(),
      phone: z.string(),
      verificationType: z.enum(["email", "phone"]),
      isIdentifierVerified: z.boolean(),
    }),
  ),
});

export const sendOtp = operation({
  group: "auth",
  name: "send-otp",
  access: "public",
  body: z.object({ userId: z.string().min(1), sendWhere: z.enum(["email", "sms", "whatsapp"]) }),
  reply: messageReply,
});

export const verifyOtp = operation({
  group: "auth",
  name: "verify-otp",
  access: "public",
  body: z.object({ userId: z.string().min(1), otp: z.string().regex(/^\d{6}$/) }),
  reply: messageReply,
});

export const getUsersByEmail = operation({
  group: "auth",
  name: "get-users-by-email",
  access: "public",
  body: z.object({ email: z.string().trim().min(1) }),
  // The one reply that is not an envelope: the matching accounts themselves.
  reply: z.array(accountSummary),
});

export const forgetPassword = operation({
  group: "auth",
  name: "forget-password",
  access: "public",
  body: z.object({ userId: z.string().min(1) }),
  reply: messageReply,
});

export const resetPassword = operation({
  group: "auth",
  name: "reset-password",
  access: "public",
  body: z.object({ token: z.string().min(1), newPassword: z.string().min(1) }),
  reply: messageReply,
});

export const auth = [
  login,
  register,
  sendOtp,
  verifyOtp,
  getUsersByEmail,
  forgetPassword,
  resetPassword,
] as const;
