import type { DocumentAttachment, ProfileUser, UserDocument } from "@kelto/contract";
import { and, eq, inArray, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { accounts, attachments, people, userDocuments } from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";

const texts = {
  userMissing: {
    en: "This user is not one of your school's.",
    fr: "Cet utilisateur n'appartient pas à votre école.",
    ar: "هذا المستخدم ليس من مدرستك.",
  },
  documentMissing: {
    en: "This document does not exist.",
    fr: "Ce document n'existe pas.",
    ar: "هذا المستند غير موجود.",
  },
  attachmentMissing: {
    en: "An attachment of this document is not one of your school's files.",
    fr: "Une pièce jointe de ce document n'est pas un fichier de votre école.",
    ar: "أحد مرفقات هذا المستند ليس من ملفات مدرستك.",
  },
} satisfies Record<string, Record<Locale, string>>;

function refused(context: SchoolContext, key: keyof typeof texts) {
  return { status: "error", message: texts[key][context.locale] } as const;
}

/** A present person of the school, or the school's own account, as a profile shows them. */
export function schoolUser(db: Queries, context: SchoolContext, userId: string): ProfileUser | undefined {
  const picture = (stored: string | null) => stored ?? publicUrl(context.origins.storage, defaultPictureName);
  const person = db
    .select()
    .from(people)
    .where(and(eq(people.id, userId), eq(people.schoolId, context.schoolId), isNull(people.leftAt)))
    .get();
  if (person !== undefined) {
    return {
      _id: person.id,
      name: person.name,
      last: person.last,
      username: person.username,
      email: person.email,
      phoneNumber: person.phone,
      profilePicture: picture(person.profilePicture),
      DOB: person.birthDate,
      location: { wilaya: person.wilaya ?? "", commune: person.commune ?? "" },
      userType: person.kind,
    };
  }
  const account = db
    .select()
    .from(accounts)
    .where(and(eq(accounts.id, userId), eq(accounts.schoolId, context.schoolId)))
    .get();
  if (account === undefined || account.userType !== "school") return undefined;
  return {
    _id: account.id,
    name: account.name,
    last: account.last,
    username: account.username,
    email: account.email,
    phoneNumber: account.phone,
    profilePicture: picture(account.profilePicture),
    DOB: account.birthDate,
    location: { wilaya: account.wilaya, commune: account.commune, fullLocation: account.fullLocation },
    userType: account.userType,
  };
}

export function getUserProfile({
  body,
  context,
}: Call<"/common/get-user-profile">): Reply<"/common/get-user-profile"> {
  const user = schoolUser(context.db, context, body.targetUserId);
  if (user === undefined) return refused(context, "userMissing");
  const cardKey =
    context.db.select({ cardKey: people.cardKey }).from(people).where(eq(people.id, user._id)).get()
      ?.cardKey ?? undefined;
  const fields = { user, ...(cardKey === undefined ? {} : { cardKey }) };
  return { status: "success", ...fields, payload: fields };
}

function documentsOf(context: SchoolContext, rows: (typeof userDocuments.$inferSelect)[]) {
  const ids = [...new Set(rows.flatMap((row) => row.attachments))];
  const { db, schoolId } = context;
  const files = new Map<string, DocumentAttachment>(
    (ids.length === 0
      ? []
      : db
          .select()
          .from(attachments)
          .where(and(inArray(attachments.id, ids), eq(attachments.schoolId, schoolId)))
          .all()
    ).map((file) => [
      file.id,
      {
        _id: file.id,
        url: publicUrl(context.origins.storage, file.objectName),
        title: file.title,
        size: file.size,
        type: file.type,
      },
    ]),
  );
  return rows.map(
    (row): UserDocument => ({
      _id: row.id,
      title: row.title,
      description: row.description,
      attachments: row.attachments.flatMap((id) => files.get(id) ?? []),
    }),
  );
}

/** Whether every id names an attachment of the school. */
function ownAttachments(db: Queries, schoolId: string, ids: readonly string[]): boolean {
  const wanted = [...new Set(ids)];
  if (wanted.length === 0) return true;
  const found = db
    .select({ id: attachments.id })
    .from(attachments)
    .where(and(inArray(attachments.id, wanted), eq(attachments.schoolId, schoolId)))
    .all();
  return found.length === wanted.length;
}

function documentRow(db: Queries, schoolId: string, documentId: string) {
  return db
    .select()
    .from(userDocuments)
    .where(and(eq(userDocuments.id, documentId), eq(userDocuments.schoolId, schoolId)))
    .get();
}

export function getUserDocuments({
  body,
  context,
}: Call<"/common/get-user-documents">): Reply<"/common/get-user-documents"> {
  if (schoolUser(context.db, context, body.targetUserId) === undefined)
    return refused(context, "userMissing");
  const rows = context.db
    .select()
    .from(userDocuments)
    .where(and(eq(userDocuments.schoolId, context.schoolId), eq(userDocuments.ownerId, body.targetUserId)))
    .orderBy(userDocuments.createdAt)
    .all();
  return { status: "success", payload: { documents: documentsOf(context, rows) } };
}

export function addUserDocument({
  body,
  context,
}: Call<"/common/add-user-document">): Reply<"/common/add-user-document"> {
  if (schoolUser(context.db, context, body.targetUserId) === undefined)
    return refused(context, "userMissing");
  if (!ownAttachments(context.db, context.schoolId, body.attachments)) {
    return refused(context, "attachmentMissing");
  }
  const row = {
    id: newId(),
    schoolId: context.schoolId,
    ownerId: body.targetUserId,
    title: body.title.trim(),
    description: body.description.trim(),
    attachments: body.attachments,
    createdAt: context.now(),
  };
  context.db.insert(userDocuments).values(row).run();
  const [document] = documentsOf(context, [row]);
  return { status: "success", payload: { document: document as UserDocument } };
}

export function updateUserDocument({
  body,
  context,
}: Call<"/common/update-user-document">): Reply<"/common/update-user-document"> {
  const existing = documentRow(context.db, context.schoolId, body.documentId);
  if (existing === undefined) return refused(context, "documentMissing");
  if (!ownAttachments(context.db, context.schoolId, body.attachments)) {
    return refused(context, "attachmentMissing");
  }
  const changes = {
    title: body.title.trim(),
    description: body.description.trim(),
    attachments: body.attachments,
  };
  context.db.update(userDocuments).set(changes).where(eq(userDocuments.id, existing.id)).run();
  const [document] = documentsOf(context, [{ ...existing, ...changes }]);
  return { status: "success", payload: { document: document as UserDocument } };
}

export function deleteUserDocument({
  body,
  context,
}: Call<"/common/delete-user-document">): Reply<"/common/delete-user-document"> {
  const existing = documentRow(context.db, context.schoolId, body.documentId);
  if (existing === undefined) return refused(context, "documentMissing");
  context.db.delete(userDocuments).where(eq(userDocuments.id, existing.id)).run();
  return { status: "success", payload: {} };
}
