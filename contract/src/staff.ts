import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";
import { statItem } from "./students";

/** The roles of the school's non-teaching staff, in the order the forms list them. */
export const staffRoles = [
  "principal",
  "vice_principal",
  "administrator",
  "counselor",
  "librarian",
  "nurse",
  "coach",
  "security",
  "maintenance",
  "receptionist",
  "it_support",
  "cafeteria_staff",
  "secretary",
  "accountant",
  "transportation_staff",
  "cleaner",
  "other",
] as const;
export const staffRole = z.enum(staffRoles);
export type StaffRole = z.infer<typeof staffRole>;

/** The list's salary filter words; the platform matches them to the members' arrangements. */
export const staffSalaryTypes = ["by_session", "fixed", "salary"] as const;
export const staffPaymentStatuses = ["paid", "debt", "unconfigured"] as const;

export const staffRow = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  userType: z.string().optional(),
  role: z.string().nullable().optional(),
  salaryAmount: z.number().nullable().optional(),
  paymentStatus: z.string().nullable().optional(),
  debt: z.number().nullable().optional(),
});
export type StaffRow = z.infer<typeof staffRow>;

export const getSchoolStaffs = operation({
  group: "classroom",
  name: "get-school-staffs",
  access: "school",
  body: z.union([
    z.object({ statsOnly: z.literal(true) }),
    z.object({
      pagination: z.object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(200) }),
      filters: z
        .object({
          keyword: z.string().optional(),
          paymentStatus: z.array(z.enum(staffPaymentStatuses)).optional(),
          salaryType: z.array(z.enum(staffSalaryTypes)).optional(),
          role: z.array(staffRole).optional(),
        })
        .optional(),
    }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      staffs: z.array(staffRow).optional(),
      cursor: z.string().nullable().optional(),
    }),
  ),
});

/** A "YYYY-MM-DD" date text, as a date box gives it. */
const dateText = z.string().regex(/^\d{4}-\d{2}-\d{2}/, "a date is YYYY-MM-DD");

export const createSchoolStaff = operation({
  group: "classroom",
  name: "create-school-staff",
  access: "school",
  body: z.object({
    staffData: z.object({
      name: z.string().trim().min(1),
      last: z.string().trim().min(1),
      role: staffRole,
      email: z.string().trim().min(1).optional(),
      phone: z.string().trim().min(1).optional(),
      refDate: dateText.optional(),
      profilePicture: z.string().min(1).optional(),
      salary: z.number().min(0).optional(),
      address: z.string().trim().min(1).optional(),
    }),
  }),
  reply: envelope(z.object({ _id: z.string() })),
});

export const staffInfo = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  email: z.string().nullable().optional(),
  phone: z.string().nullable().optional(),
  username: z.string().optional(),
  profilePicture: z.string().nullable().optional(),
  role: z.string().nullable().optional(),
  address: z.string().nullable().optional(),
  salary: z.number().nullable().optional(),
  refDate: z.string().nullable().optional(),
  paymentStatus: z.string().nullable().optional(),
  expectedAmount: z.number().nullable().optional(),
  paidAmount: z.number().nullable().optional(),
});
export type StaffInfo = z.infer<typeof staffInfo>;

export const getStaffInfo = operation({
  group: "common",
  name: "get-staff-info",
  access: "school",
  body: z.object({ staffId: z.string().min(1) }),
  reply: envelope(z.object({ staff: staffInfo })),
});

export const updateSchoolStaff = operation({
  group: "classroom",
  name: "update-school-staff",
  access: "school",
  body: z.object({
    staffId: z.string().min(1),
    staffData: z.object({
      role: staffRole,
      email: z.string(),
      phone: z.string(),
      refDate: z.union([dateText, z.literal("")]),
      profilePicture: z.string().nullable().optional(),
      salary: z.number().min(0).nullable(),
      address: z.string(),
    }),
  }),
  reply: messageReply,
});

/** Ends the member's relation with the school; their receipts keep their name. */
export const deleteSchoolStaff = operation({
  group: "classroom",
  name: "delete-school-staff",
  access: "school",
  body: z.object({ staffId: z.string().min(1) }),
  reply: messageReply,
});

const party = z.object({ _id: z.string().optional(), name: z.string(), last: z.string().optional() });

export const staffReceipt = z.object({
  _id: z.string(),
  /** "broker": the member paid the school; anything else is money the school paid out. */
  type: z.string(),
  subType: z.string().nullable().optional(),
  value: z.number(),
  date: z.number(),
  status: z.string(),
  gateway: z.string().nullable().optional(),
  method: z.string().nullable().optional(),
  sender: party.nullable().optional(),
  receiver: party.nullable().optional(),
  senderName: z.string().nullable().optional(),
  receiverName: z.string().nullable().optional(),
  note: z.string().nullable().optional(),
});
export type StaffReceipt = z.infer<typeof staffReceipt>;

export const getStaffReceipts = operation({
  group: "common",
  name: "get-staff-receipts",
  access: "school",
  body: z.object({
    staffId: z.string().min(1),
    pagination: z.object({ numItems: z.number().int().min(1).max(200), cursor: z.string().nullable() }),
  }),
  reply: envelope(
    z.object({
      stats: z
        .object({
          totalAmount: z.number(),
          totalFromSchoolToStaff: z.number(),
          totalFromStaffToSchool: z.number(),
        })
        .optional(),
      receipts: z.array(staffReceipt),
      cursor: z.string().nullable().optional(),
      isDone: z.boolean().optional(),
    }),
  ),
});

export const staff = [
  getSchoolStaffs,
  createSchoolStaff,
  getStaffInfo,
  updateSchoolStaff,
  deleteSchoolStaff,
  getStaffReceipts,
] as const;
