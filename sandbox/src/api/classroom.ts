import { eq } from "drizzle-orm";
import { settings } from "../database/schema";
import type { Call, Reply } from "./context";

export function getSettings({ context }: Call<"/classroom/get-settings">): Reply<"/classroom/get-settings"> {
  const rows = context.db.select().from(settings).where(eq(settings.schoolId, context.schoolId)).all();
  return {
    status: "success",
    payload: { settings: Object.fromEntries(rows.map((row) => [row.name, row.value])) },
  };
}
