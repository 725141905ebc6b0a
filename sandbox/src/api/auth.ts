import { and, asc, eq, gt, isNull } from "drizzle-orm";
import { classifyIdentifier } from "../accounts/identifier";
import { hashPassword, passwordMatches } from "../accounts/password";
import { toAccount, toAccountSummary } from "../accounts/records";
import { schoolTypeOf } from "../accounts/school-type";
import { digestOf, newCode, newId, newSecret } from "../accounts/secret";
import { issueToken, revokeAccountTokens } from "../accounts/tokens";
import { freeUsername } from "../accounts/username";
import { type AccountRow, accounts, passwordResets, schools, verificationCodes } from "../database/schema";
import { type Call, type PublicContext, type Reply, refusal, said } from "./context";

const minute = 60_000;
const codeLifetime = 10 * minute;
const resetLifetime = 60 * minute;
/** Wrong tries after which a code is dropped and a new one must be asked for. */
const codeAttempts = 5;
const minimumPasswordLength = 8;

function accountById(context: PublicContext, id: string): AccountRow | undefined {
  return context.db.select().from(accounts).where(eq(accounts.id, id)).get();
}

export async function login({ body, context }: Call<"/auth/login">): Promise<Reply<"/auth/login">> {
  const identifier = classifyIdentifier(body.identifier);
  const candidates = context.db
    .select()
    .from(accounts)
    .where(eq(accounts[identifier.column], identifier.value))
    .orderBy(asc(accounts.createdAt))
    .all();
  let account: AccountRow | undefined;
  for (const candidate of candidates) {
    if (await passwordMatches(body.password, candidate.passwordHash)) {
      account = candidate;
      break;
    }
  }
  if (account === undefined) return refusal(context, "invalidCredentials");
  const payload = toAccount(account, schoolTypeOf(context.db, account));
  if (!account.isIdentifierVerified) {
    return { status: "unverified", message: said(context, "verifyFirst"), payload };
  }
  const token = issueToken(context.db, account.id, body.keepMeLoggedIn, context.now());
  return {
    status: "success",
    message: said(context, "loginSuccessful"),
    token,
    payload: { ...payload, token },
  };
}

export async function register({ body, context }: Call<"/auth/register">): Promise<Reply<"/auth/register">> {
  const { userData, schoolForm } = body;
  const email = userData.email.toLowerCase();
  const passwordHash = await hashPassword(userData.password);
  const now = context.now();
  const accountId = newId();
  return context.db.transaction((transaction): Reply<"/auth/register"> => {
    const taken = (column: "email" | "phone", value: string) =>
      transaction
        .select({ id: accounts.id })
        .from(accounts)
        .where(and(eq(accounts[column], value), eq(accounts.userType, userData.userType)))
        .get() !== undefined;
    if (taken("email", email)) return refusal(context, "emailTaken");
    if (taken("phone", userData.phoneNumber)) return refusal(context, "phoneTaken");
    let schoolId: string | null = null;
    if (userData.userType === "school") {
      schoolId = newId();
      transaction
        .insert(schools)
        .values({
          id: schoolId,
          schoolType: userData.schoolType,
          representativeName: schoolForm.representativeName.trim(),
          representativeRole: schoolForm.role,
          approximateTeachers: schoolForm.approximateTeachers,
          approximateStudents: schoolForm.approximateStudents,
          numberOfBranches: schoolForm.numberOfBranches,
          createdAt: now,
        })
        .run();
    }
    transaction
      .insert(accounts)
      .values({
        id: accountId,
        schoolId,
        userType: userData.userType,
        name: userData.name,
        last: userData.last,
        username: freeUsername(transaction, userData.name, userData.last),
        email,
        phone: userData.phoneNumber,
        passwordHash,
        verificationType: userData.verificationType,
        isIdentifierVerified: false,
        gender: userData.gender,
        birthDate: userData.DOB,
        wilaya: userData.location.wilaya,
        commune: userData.location.commune,
        fullLocation: userData.location.fullLocation,
        latitude: userData.location.coordinates.lat,
        longitude: userData.location.coordinates.lang,
        createdAt: now,
      })
      .run();
    return {
      status: "success",
      message: said(context, "registered"),
      payload: {
        _id: accountId,
        id: accountId,
        email,
        phone: userData.phoneNumber,
        verificationType: userData.verificationType,
        isIdentifierVerified: false,
      },
    };
  });
}

const codeSentKey = {
  email: "codeSentByEmail",
  sms: "codeSentBySms",
  whatsapp: "codeSentByWhatsapp",
} as const;

export function sendOtp({ body, context }: Call<"/auth/send-otp">): Reply<"/auth/send-otp"> {
  const account = accountById(context, body.userId);
  if (account === undefined) return refusal(context, "accountNotFound");
  if (account.isIdentifierVerified) return refusal(context, "alreadyVerified");
  const code = newCode();
  const row = {
    digest: digestOf(code),
    channel: body.sendWhere,
    expiresAt: context.now() + codeLifetime,
    failedAttempts: 0,
  };
  context.db
    .insert(verificationCodes)
    .values({ accountId: account.id, ...row })
    .onConflictDoUpdate({ target: verificationCodes.accountId, set: row })
    .run();
  const destination = body.sendWhere === "email" ? account.email : account.phone;
  context.announce(`Verification code for ${account.name} (${body.sendWhere} to ${destination}): ${code}`);
  return { status: "success", message: said(context, codeSentKey[body.sendWhere]) };
}

export function verifyOtp({ body, context }: Call<"/auth/verify-otp">): Reply<"/auth/verify-otp"> {
  const account = accountById(context, body.userId);
  if (account === undefined) return refusal(context, "accountNotFound");
  if (account.isIdentifierVerified) return refusal(context, "alreadyVerified");
  const sent = context.db
    .select()
    .from(verificationCodes)
    .where(eq(verificationCodes.accountId, account.id))
    .get();
  const forget = () =>
    context.db.delete(verificationCodes).where(eq(verificationCodes.accountId, account.id)).run();
  if (sent === undefined || sent.expiresAt <= context.now()) {
    forget();
    return refusal(context, "codeExpired");
  }
  if (sent.digest !== digestOf(body.otp)) {
    if (sent.failedAttempts + 1 >= codeAttempts) {
      forget();
      return refusal(context, "codeExpired");
    }
    context.db
      .update(verificationCodes)
      .set({ failedAttempts: sent.failedAttempts + 1 })
      .where(eq(verificationCodes.accountId, account.id))
      .run();
    return refusal(context, "codeInvalid");
  }
  context.db.transaction((transaction) => {
    transaction.update(accounts).set({ isIdentifierVerified: true }).where(eq(accounts.id, account.id)).run();
    transaction.delete(verificationCodes).where(eq(verificationCodes.accountId, account.id)).run();
  });
  return { status: "success", message: said(context, "accountVerified") };
}

export function getUsersByEmail({
  body,
  context,
}: Call<"/auth/get-users-by-email">): Reply<"/auth/get-users-by-email"> {
  return context.db
    .select()
    .from(accounts)
    .where(eq(accounts.email, body.email.toLowerCase()))
    .orderBy(asc(accounts.createdAt))
    .all()
    .map(toAccountSummary);
}

export function forgetPassword({
  body,
  context,
}: Call<"/auth/forget-password">): Reply<"/auth/forget-password"> {
  const account = accountById(context, body.userId);
  if (account === undefined) return refusal(context, "accountNotFound");
  const token = newSecret();
  const now = context.now();
  context.db
    .insert(passwordResets)
    .values({
      id: newId(),
      accountId: account.id,
      digest: digestOf(token),
      createdAt: now,
      expiresAt: now + resetLifetime,
    })
    .run();
  const link = `${context.interfaceOrigin}/${context.locale}/reset-password/?token=${encodeURIComponent(token)}`;
  context.announce(`Password reset for ${account.name} <${account.email}>: ${link}`);
  return { status: "success", message: said(context, "resetLinkSent") };
}

export async function resetPassword({
  body,
  context,
}: Call<"/auth/reset-password">): Promise<Reply<"/auth/reset-password">> {
  // Stricter than the form's six characters: login refuses a password shorter than eight.
  if (body.newPassword.length < minimumPasswordLength) return refusal(context, "passwordTooShort");
  const passwordHash = await hashPassword(body.newPassword);
  const now = context.now();
  return context.db.transaction((transaction): Reply<"/auth/reset-password"> => {
    const reset = transaction
      .select()
      .from(passwordResets)
      .where(
        and(
          eq(passwordResets.digest, digestOf(body.token)),
          isNull(passwordResets.usedAt),
          gt(passwordResets.expiresAt, now),
        ),
      )
      .get();
    if (reset === undefined) return refusal(context, "resetLinkInvalid");
    transaction.update(accounts).set({ passwordHash }).where(eq(accounts.id, reset.accountId)).run();
    // One change spends every link the account was sent, and signs it out everywhere.
    transaction
      .update(passwordResets)
      .set({ usedAt: now })
      .where(and(eq(passwordResets.accountId, reset.accountId), isNull(passwordResets.usedAt)))
      .run();
    revokeAccountTokens(transaction, reset.accountId, now);
    return { status: "success", message: said(context, "passwordChanged") };
  });
}
