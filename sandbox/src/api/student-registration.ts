import { randomBytes } from "node:crypto";
import { generatedEmailPlaceholder } from "@kelto/contract";
import { and, eq } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { people, registrationRequests } from "../database/schema";
import type { Locale } from "../messages";
import { registerBranch } from "./branches";
import type { Call, Reply, SchoolContext } from "./context";

const texts = {
  created: {
    en: "Student has been created successfully.",
    fr: "L'élève a été créé avec succès.",
    ar: "تم إنشاء التلميذ بنجاح.",
  },
  personCreated: {
    en: "The account has been created successfully.",
    fr: "Le compte a été créé avec succès.",
    ar: "تم إنشاء الحساب بنجاح.",
  },
  emailTaken: {
    en: "This e-mail address is already used in your school.",
    fr: "Cette adresse e-mail est déjà utilisée dans votre école.",
    ar: "عنوان البريد الإلكتروني هذا مستخدم بالفعل في مدرستك.",
  },
} as const satisfies Record<string, Record<Locale, string>>;

/** Letters and digits for a username: ASCII only, as a login box expects. */
function slug(word: string): string {
  return word
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "");
}

function taken(context: SchoolContext, column: typeof people.username | typeof people.email, value: string) {
  return (
    context.db
      .select({ id: people.id })
      .from(people)
      .where(and(eq(people.schoolId, context.schoolId), eq(column, value)))
      .get() !== undefined
  );
}

/** "first.last", or the role and digits for names in other scripts; a number ends any clash. */
export function freeUsername(context: SchoolContext, name: string, last: string, kind: string): string {
  const base =
    slug(name) === "" || slug(last) === ""
      ? `${kind}${randomBytes(2).readUInt16BE()}`
      : `${slug(name)}.${slug(last)}`;
  let username = base;
  for (let suffix = 2; taken(context, people.username, username); suffix++) username = `${base}${suffix}`;
  return username;
}

/** A school registers one of its people (a card key always, a made-up e-mail when asked) or a branch. */
type RegistrationReply = Reply<"/auth/classroom-registration">;

/**
 * Registers the person or branch of the body. One sent again under the retry key of an earlier
 * success is answered as that one was, and nobody new is created.
 */
export function classroomRegistration({
  body,
  context,
}: Call<"/auth/classroom-registration">): RegistrationReply | Promise<RegistrationReply> {
  const { requestId } = body;
  if (requestId === undefined) return register(context, body);
  const key = and(
    eq(registrationRequests.schoolId, context.schoolId),
    eq(registrationRequests.requestId, requestId),
  );
  const earlier = context.db
    .select({ reply: registrationRequests.reply })
    .from(registrationRequests)
    .where(key)
    .get();
  if (earlier !== undefined) return earlier.reply as RegistrationReply;
  const remember = (reply: RegistrationReply) => {
    if (reply.status === "success")
      context.db
        .insert(registrationRequests)
        .values({ schoolId: context.schoolId, requestId, reply, createdAt: context.now() })
        .onConflictDoNothing()
        .run();
    return reply;
  };
  const reply = register(context, body);
  return reply instanceof Promise ? reply.then(remember) : remember(reply);
}

function register(
  context: SchoolContext,
  body: Call<"/auth/classroom-registration">["body"],
): RegistrationReply | Promise<RegistrationReply> {
  const { userData } = body;
  if (userData.userType === "school") return registerBranch(context, userData, body.generateNewIdentifier);
  const username = freeUsername(context, userData.name, userData.last, userData.userType);
  const generated =
    body.generateNewIdentifier || userData.email === null || userData.email === generatedEmailPlaceholder;
  const email = generated ? `${username}@kelto.localhost` : (userData.email ?? "").trim().toLowerCase();
  if (!generated && taken(context, people.email, email)) {
    return { status: "error", message: texts.emailTaken[context.locale] };
  }
  const id = newId();
  const cardKey = randomBytes(12).toString("base64url");
  context.db
    .insert(people)
    .values({
      id,
      schoolId: context.schoolId,
      kind: userData.userType,
      name: userData.name.trim(),
      last: userData.last.trim(),
      username,
      email,
      phone: userData.phoneNumber.trim(),
      gender: userData.gender,
      birthDate: userData.DOB,
      profilePicture: userData.profilePicture === "" ? null : userData.profilePicture,
      cardKey,
      description: userData.description === "" ? null : userData.description,
      wilaya: userData.location.wilaya === "" ? null : userData.location.wilaya,
      commune: userData.location.commune === "" ? null : userData.location.commune,
      role: null,
      salaryType: null,
      salaryAmount: null,
      createdAt: context.now(),
      leftAt: null,
    })
    .run();
  return {
    status: "success",
    message: (userData.userType === "student" ? texts.created : texts.personCreated)[context.locale],
    payload: { _id: id, cardKey, ...(generated ? { generatedEmail: email } : {}) },
  };
}
