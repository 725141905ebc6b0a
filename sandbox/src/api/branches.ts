import type { BranchRegistrationData, BranchRow, SchoolType, StatItem } from "@kelto/contract";
import { and, desc, eq } from "drizzle-orm";
import { hashPassword } from "../accounts/password";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { accounts, branches, schools, settings } from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { cursorPage } from "./people-pages";

const texts = {
  branchMissing: {
    en: "This branch is not one of your schools.",
    fr: "Cette annexe ne fait pas partie de vos écoles.",
    ar: "هذا الفرع ليس من مدارسك.",
  },
  pinWrong: {
    en: "The PIN you entered is incorrect. Please try again.",
    fr: "Le code PIN saisi est incorrect. Veuillez réessayer.",
    ar: "رمز PIN الذي أدخلته غير صحيح. يرجى المحاولة مرة أخرى.",
  },
  pinVerified: { en: "PIN verified.", fr: "Code PIN vérifié.", ar: "تم التحقق من رمز PIN." },
  pinChanged: {
    en: "The branch PIN has been changed.",
    fr: "Le code PIN de l'annexe a été modifié.",
    ar: "تم تغيير رمز PIN للفرع.",
  },
  created: {
    en: "School has been created successfully.",
    fr: "L'école a été créée avec succès.",
    ar: "تم إنشاء المدرسة بنجاح.",
  },
  emailTaken: {
    en: "This e-mail address already belongs to an account.",
    fr: "Cette adresse e-mail appartient déjà à un compte.",
    ar: "عنوان البريد الإلكتروني هذا مستخدم بالفعل في حساب.",
  },
} as const satisfies Record<string, Record<Locale, string>>;

/** The filter's ids are the school types with their first "-" written "_". */
const typeOfFilter = (id: string): string => id.replace("_", "-");

interface Branch {
  schoolId: string;
  schoolType: SchoolType;
  linkedAt: number;
  account: typeof accounts.$inferSelect;
}

/** The branches this school owns, newest first, each with its school account. */
export function branchesOf(db: Queries, ownerSchoolId: string): Branch[] {
  const rows = db
    .select({ branch: branches, school: schools, account: accounts })
    .from(branches)
    .innerJoin(schools, eq(schools.id, branches.branchSchoolId))
    .innerJoin(accounts, and(eq(accounts.schoolId, schools.id), eq(accounts.userType, "school")))
    .where(eq(branches.ownerSchoolId, ownerSchoolId))
    .orderBy(desc(branches.createdAt), desc(branches.id))
    .all();
  return rows.map((row) => ({
    schoolId: row.school.id,
    schoolType: row.school.schoolType,
    linkedAt: row.branch.createdAt,
    account: row.account,
  }));
}

/** One branch of this school by its account id, or undefined for any other account. */
export function branchOf(db: Queries, ownerSchoolId: string, accountId: string): Branch | undefined {
  return branchesOf(db, ownerSchoolId).find((branch) => branch.account.id === accountId);
}

export function branchRowOf(context: SchoolContext, branch: Branch): BranchRow {
  return {
    _id: branch.account.id,
    name: branch.account.name,
    username: branch.account.username,
    email: branch.account.email,
    phoneNumber: branch.account.phone,
    profilePicture: branch.account.profilePicture ?? publicUrl(context.origins.storage, defaultPictureName),
    userType: "school",
    schoolType: branch.schoolType,
  };
}

function statistics(all: readonly Branch[]): StatItem[] {
  const ofType = (type: SchoolType) => all.filter((branch) => branch.schoolType === type).length;
  const privateCount = ofType("private");
  const supportCount = ofType("support");
  return [
    { title: "total_branches", value: all.length },
    { title: "private_branches", value: privateCount },
    { title: "support_branches", value: supportCount },
    { title: "none_branches", value: all.length - privateCount - supportCount },
  ];
}

export function getBranches({ body, context }: Call<"/auth/get-branches">): Reply<"/auth/get-branches"> {
  const all = branchesOf(context.db, context.schoolId);
  if ("statsOnly" in body) return { status: "success", payload: { stats: statistics(all) } };
  const keyword = (body.filters?.keyword ?? "").trim().toLowerCase();
  const types = (body.filters?.schoolType ?? []).map(typeOfFilter);
  const chosen = all.filter(
    (branch) =>
      (types.length === 0 || types.includes(branch.schoolType)) &&
      (keyword === "" ||
        [branch.account.name, branch.account.username, branch.account.email, branch.account.phone].some(
          (field) => field.toLowerCase().includes(keyword),
        )),
  );
  const positioned = chosen.map((branch) => ({
    ...branch,
    createdAt: branch.linkedAt,
    id: branch.account.id,
  }));
  const paged = cursorPage(positioned, body.pagination, context.locale);
  if ("error" in paged) return { status: "error", message: paged.error };
  return {
    status: "success",
    payload: { branches: paged.page.map((branch) => branchRowOf(context, branch)), cursor: paged.cursor },
  };
}

function pinOf(db: Queries, schoolId: string): string {
  const row = db
    .select({ value: settings.value })
    .from(settings)
    .where(and(eq(settings.schoolId, schoolId), eq(settings.name, "classroomCode")))
    .get();
  return typeof row?.value === "string" ? row.value.trim() : "";
}

function setPin(db: Queries, schoolId: string, pin: string, now: number): void {
  db.insert(settings)
    .values({ schoolId, name: "classroomCode", value: pin, updatedAt: now })
    .onConflictDoUpdate({ target: [settings.schoolId, settings.name], set: { value: pin, updatedAt: now } })
    .run();
}

type PinAnswer = { status: string; message: string };

/** A branch of this school whose PIN is `pin`; a wrong PIN is "failed", an unknown branch "error". */
function checkedPin(context: SchoolContext, branchId: string, pin: string): PinAnswer | Branch {
  const branch = branchOf(context.db, context.schoolId, branchId);
  if (branch === undefined) return { status: "error", message: texts.branchMissing[context.locale] };
  const current = pinOf(context.db, branch.schoolId);
  if (current === "" || current !== pin) return { status: "failed", message: texts.pinWrong[context.locale] };
  return branch;
}

export function verifyPin({ body, context }: Call<"/auth/verify-pin">): Reply<"/auth/verify-pin"> {
  const checked = checkedPin(context, body.branchId, body.pinCode);
  if ("status" in checked) return checked;
  return { status: "success", message: texts.pinVerified[context.locale] };
}

export function changePin({ body, context }: Call<"/auth/change-pin">): Reply<"/auth/change-pin"> {
  return context.db.transaction((db) => {
    const checked = checkedPin({ ...context, db } as SchoolContext, body.branchId, body.currentPin);
    if ("status" in checked) return checked;
    setPin(db, checked.schoolId, body.newPin, context.now());
    return { status: "success", message: texts.pinChanged[context.locale] };
  });
}

/** Letters and digits for a login name. */
function slug(word: string): string {
  return word
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "");
}

function freeAccountName(db: Queries, name: string): string {
  const base = slug(name) === "" ? "school" : slug(name).slice(0, 24);
  const taken = (username: string) =>
    db.select({ id: accounts.id }).from(accounts).where(eq(accounts.username, username)).get() !== undefined;
  let username = base;
  for (let suffix = 2; taken(username); suffix++) username = `${base}${suffix}`;
  return username;
}

/**
 * A school creates a branch: a school of the chosen type with its own account, which signs in with
 * the password given here and starts with the owner's PIN.
 */
export async function registerBranch(
  context: SchoolContext,
  data: BranchRegistrationData,
  generateNewIdentifier: boolean,
): Promise<Reply<"/auth/classroom-registration">> {
  const passwordHash = await hashPassword(data.password);
  return context.db.transaction((db) => {
    const username = freeAccountName(db, data.name);
    const email = generateNewIdentifier
      ? `${username}@kelto.localhost`
      : (data.email ?? "").trim().toLowerCase();
    if (
      !generateNewIdentifier &&
      db.select({ id: accounts.id }).from(accounts).where(eq(accounts.email, email)).get() !== undefined
    ) {
      return { status: "error", message: texts.emailTaken[context.locale] };
    }
    const now = context.now();
    const schoolId = newId();
    const accountId = newId();
    db.insert(schools)
      .values({
        id: schoolId,
        schoolType: data.schoolType,
        representativeName: data.name.trim(),
        representativeRole: "manager",
        approximateTeachers: 0,
        approximateStudents: 0,
        numberOfBranches: 0,
        createdAt: now,
      })
      .run();
    db.insert(accounts)
      .values({
        id: accountId,
        schoolId,
        userType: "school",
        name: data.name.trim(),
        username,
        email,
        phone: data.phoneNumber.trim(),
        passwordHash,
        verificationType: data.verificationType ?? "email",
        isIdentifierVerified: true,
        profilePicture: data.profilePicture === "" ? null : data.profilePicture,
        wilaya: data.location.wilaya,
        commune: data.location.commune,
        fullLocation: data.location.fullLocation,
        latitude: data.location.coordinates.lat,
        longitude: data.location.coordinates.lang,
        createdAt: now,
      })
      .run();
    db.insert(branches)
      .values({ id: newId(), ownerSchoolId: context.schoolId, branchSchoolId: schoolId, createdAt: now })
      .run();
    const ownerPin = pinOf(db, context.schoolId);
    if (ownerPin !== "") setPin(db, schoolId, ownerPin, now);
    return {
      status: "success",
      message: texts.created[context.locale],
      payload: {
        _id: accountId,
        cardKey: username,
        ...(generateNewIdentifier ? { generatedEmail: email } : {}),
      },
    };
  });
}
