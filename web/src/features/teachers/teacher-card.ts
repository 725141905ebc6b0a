import type { TeacherRow } from "@kelto/contract";
import type { CardUser } from "@/components/access-card";

type CardPerson = Pick<TeacherRow, "name" | "last" | "email" | "phoneNumber" | "profilePicture" | "username">;

/** A teacher as the card operations take them, with their key; printing sends an empty password. */
export function cardUserOf(teacher: CardPerson, cardKey: unknown): CardUser {
  const user: CardUser = { name: teacher.name, last: teacher.last, password: "" };
  if (teacher.email) user.email = teacher.email;
  if (teacher.phoneNumber) user.phoneNumber = teacher.phoneNumber;
  if (teacher.profilePicture) user.profilePicture = teacher.profilePicture;
  if (teacher.username) user.username = teacher.username;
  if (cardKey !== undefined && cardKey !== null) user.cardKey = cardKey;
  return user;
}
