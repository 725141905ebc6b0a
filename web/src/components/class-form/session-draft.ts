/** A weekly session as a form edits it, before it is stored. */
export interface SessionDraft {
  /** The day by its stored index: "0" is Saturday. */
  day: string;
  startTime: string;
  endTime: string;
  isOnline: boolean;
  link: string;
}

export const newSession = (): SessionDraft => ({
  day: "0",
  startTime: "08:00",
  endTime: "09:00",
  isOnline: false,
  link: "",
});
