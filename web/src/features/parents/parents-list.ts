import { getParents, type ParentalRelation, type ParentRow, parentalRelations } from "@kelto/contract";
import type { CardUser } from "@/components/access-card";
import type { CursorRequest } from "@/components/list";
import type { FilterChoice } from "@/components/profile";

const isRelation = (value: string): value is ParentalRelation =>
  (parentalRelations as readonly string[]).includes(value);

/** One page's read: the keyword always, the relations only when some are chosen. */
export function parentsPageBody({ cursor, pageSize, search, filters }: CursorRequest<FilterChoice>) {
  const relations = (filters.relation ?? []).filter(isRelation);
  return {
    pagination: { cursor, numItems: pageSize },
    filters: { keyword: search, ...(relations.length > 0 ? { parentalRelation: relations } : {}) },
  };
}

export const parentsOperation = getParents;

/** A parent as the card operations take them; printing from the list sends an empty password. */
export function parentCardUser(parent: ParentRow): CardUser {
  const user: CardUser = { name: parent.name, last: parent.last, password: "" };
  if (parent.email) user.email = parent.email;
  if (parent.phoneNumber) user.phoneNumber = parent.phoneNumber;
  if (parent.profilePicture) user.profilePicture = parent.profilePicture;
  if (parent.username) user.username = parent.username;
  if (parent.cardKey !== undefined) user.cardKey = parent.cardKey;
  return user;
}
