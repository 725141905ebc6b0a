import { z } from "zod";
import { messageReply } from "./envelope";
import { operation } from "./operation";
import { schoolType } from "./school-types";

export const contactRoles = ["owner", "manager", "secretary", "teacher", "other"] as const;

const text = (limit: number) => z.string().trim().min(1).max(limit);

/**
 * What a visitor of the public site sends: the contact page sends every field, the support page
 * the name, the school, the phone number and the note.
 */
export const contactData = z.object({
  representativeName: text(200),
  schoolName: text(200),
  phoneNumber: text(40),
  note: z.string().trim().max(5000).optional(),
  role: z.enum(contactRoles).optional(),
  schoolType: schoolType.optional(),
  approximateTeachers: z.number().int().min(0).max(1_000_000).optional(),
  approximateStudents: z.number().int().min(0).max(10_000_000).optional(),
});

export type ContactData = z.infer<typeof contactData>;

export const createContactRequest = operation({
  group: "common",
  name: "create-contact-request",
  access: "public",
  body: z.object({ contactData }),
  reply: messageReply,
});

export const contact = [createContactRequest] as const;
