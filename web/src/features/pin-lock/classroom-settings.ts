import { getSettings } from "@kelto/contract";
import { request } from "@/lib/request";
import { type ClassroomSettings, pinMatches, settingsOfReply } from "./pin-match";

/** The school's settings record, or null when the reply carries none. */
export async function getClassroomSettings(): Promise<ClassroomSettings | null> {
  const { response } = await request(getSettings.path, {});
  return settingsOfReply(response);
}

/** Whether the entered PIN is the school's; a school without a code never matches. Rejects when the read fails. */
export async function verifyClassroomCode(entered: string): Promise<boolean> {
  return pinMatches(await getClassroomSettings(), entered);
}
