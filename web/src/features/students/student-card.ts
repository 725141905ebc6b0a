import type { CardUser } from "@/components/access-card";
import { cardKeyText, type StudentRow } from "./student-row";

/** A student as the card operations take them; printing from the list sends an empty password. */
export function cardUserOf(student: StudentRow): CardUser {
  const user: CardUser = { name: student.name, last: student.last, password: "" };
  if (student.email) user.email = student.email;
  if (student.phoneNumber) user.phoneNumber = student.phoneNumber;
  if (student.profilePicture) user.profilePicture = student.profilePicture;
  if (student.username) user.username = student.username;
  const cardKey = cardKeyText(student);
  if (cardKey !== undefined) user.cardKey = cardKey;
  return user;
}
