"use client";

import { useId } from "react";
import { Checkbox } from "@/components/ui/checkbox";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { EntryList, Labelled, SelectField } from "./form-fields";
import { newSession, type SessionDraft } from "./session-draft";

const days = ["0", "1", "2", "3", "4", "5", "6"] as const;

/** The page's words for the timetable. */
export interface SessionListTexts {
  title: string;
  add: string;
  heading: (number: number) => string;
  remove: (number: number) => string;
  day: string;
  /** A day's name by its stored index, "0" being Saturday. */
  dayName: (day: string) => string;
  startTime: string;
  endTime: string;
  online: string;
  link: string;
  /** Said under a session that ends before it starts; without it the end time is only marked. */
  timeOrder?: string;
}

/** A weekly timetable: one card per session, each with its day, times and, online, its link. */
export function SessionList({
  sessions,
  onChange,
  texts,
}: {
  sessions: readonly SessionDraft[];
  onChange: (sessions: SessionDraft[]) => void;
  texts: SessionListTexts;
}) {
  const baseId = useId();
  return (
    <EntryList
      items={sessions}
      onChange={onChange}
      title={texts.title}
      addLabel={texts.add}
      create={newSession}
      heading={texts.heading}
      removeLabel={texts.remove}
    >
      {(session, set, index) => {
        const misordered = !(session.startTime < session.endTime);
        return (
          <>
            <SelectField
              label={texts.day}
              value={session.day}
              placeholder={texts.day}
              choices={days.map((day) => ({ value: day, label: texts.dayName(day) }))}
              onChange={(day) => set({ day })}
            />
            <div className="grid grid-cols-2 gap-3">
              <Labelled label={texts.startTime}>
                {(id) => (
                  <Input
                    id={id}
                    type="time"
                    dir="ltr"
                    value={session.startTime}
                    onChange={(event) => set({ startTime: event.target.value })}
                  />
                )}
              </Labelled>
              <Labelled label={texts.endTime}>
                {(id) => (
                  <>
                    <Input
                      id={id}
                      type="time"
                      dir="ltr"
                      value={session.endTime}
                      aria-invalid={misordered || undefined}
                      aria-describedby={misordered && texts.timeOrder ? `${id}-order` : undefined}
                      onChange={(event) => set({ endTime: event.target.value })}
                    />
                    {misordered && texts.timeOrder ? (
                      <p id={`${id}-order`} role="alert" className="text-xs text-error">
                        {texts.timeOrder}
                      </p>
                    ) : null}
                  </>
                )}
              </Labelled>
            </div>
            <div className="flex items-center gap-2">
              <Checkbox
                id={`${baseId}-${index}-online`}
                checked={session.isOnline}
                onCheckedChange={(checked) => set({ isOnline: checked === true })}
              />
              <Label htmlFor={`${baseId}-${index}-online`}>{texts.online}</Label>
            </div>
            {session.isOnline ? (
              <Labelled label={texts.link}>
                {(id) => (
                  <Input
                    id={id}
                    type="url"
                    dir="ltr"
                    value={session.link}
                    onChange={(event) => set({ link: event.target.value })}
                  />
                )}
              </Labelled>
            ) : null}
          </>
        );
      }}
    </EntryList>
  );
}
