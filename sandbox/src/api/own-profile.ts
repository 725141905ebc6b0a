import { and, eq, ne } from "drizzle-orm";
import { socialLinksOf, toAccount } from "../accounts/records";
import { schoolTypeOf } from "../accounts/school-type";
import { type AccountRow, accounts } from "../database/schema";
import { type Call, type Reply, refusal, said } from "./context";

type AccountChanges = Partial<
  Pick<
    AccountRow,
    "description" | "website" | "facebook" | "instagram" | "profilePicture" | "email" | "phone"
  >
>;

/** An empty link is cleared rather than stored as an empty text. */
function link(value: string | undefined): string | null | undefined {
  if (value === undefined) return undefined;
  return value === "" ? null : value;
}

/** The signed-in account changes its own public data; its verified identifier stays as it is. */
export function updateUser({ body, context }: Call<"/auth/update-user">): Reply<"/auth/update-user"> {
  const own = context.account;
  if (body.id !== own.id) return refusal(context, "notYourAccount");
  const { userData } = body;
  const email = userData.email?.toLowerCase();
  if (email !== undefined && email !== own.email && own.verificationType === "email") {
    return refusal(context, "identifierVerified");
  }
  if (
    userData.phoneNumber !== undefined &&
    userData.phoneNumber !== own.phone &&
    own.verificationType === "phone"
  ) {
    return refusal(context, "identifierVerified");
  }
  const takenByAnother = (column: "email" | "phone", value: string) =>
    context.db
      .select({ id: accounts.id })
      .from(accounts)
      .where(and(eq(accounts[column], value), eq(accounts.userType, own.userType), ne(accounts.id, own.id)))
      .get() !== undefined;
  if (email !== undefined && takenByAnother("email", email)) return refusal(context, "emailTaken");
  if (userData.phoneNumber !== undefined && takenByAnother("phone", userData.phoneNumber)) {
    return refusal(context, "phoneTaken");
  }

  const changes: AccountChanges = {};
  if (userData.description !== undefined) changes.description = userData.description;
  if (userData.profilePicture !== undefined) changes.profilePicture = userData.profilePicture;
  if (email !== undefined) changes.email = email;
  if (userData.phoneNumber !== undefined) changes.phone = userData.phoneNumber;
  const links = userData.socialLinks ?? {};
  for (const name of ["website", "facebook", "instagram"] as const) {
    const value = link(links[name]);
    if (value !== undefined) changes[name] = value;
  }
  const updated =
    Object.keys(changes).length === 0
      ? own
      : (context.db.update(accounts).set(changes).where(eq(accounts.id, own.id)).returning().get() ?? own);
  return {
    status: "success",
    message: said(context, "profileUpdated"),
    payload: {
      ...toAccount(updated, schoolTypeOf(context.db, updated)),
      phoneNumber: updated.phone,
      description: updated.description ?? "",
      socialLinks: socialLinksOf(updated),
    },
  };
}
