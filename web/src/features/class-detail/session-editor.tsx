"use client";

import { Plus, Trash2 } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { newSession, type SessionDraft, sessionInvalid } from "./subject-form";

const days = ["0", "1", "2", "3", "4", "5", "6"] as const;

/** A weekly timetable: one card per session, each with its day, times and whether it is online. */
export function SessionEditor({
  sessions,
  onChange,
}: {
  sessions: readonly SessionDraft[];
  onChange: (sessions: SessionDraft[]) => void;
}) {
  const t = useTranslations("classDetail.subjectForm");
  const dayText = useTranslations("classDetail");
  const baseId = useId();
  const change = (index: number, patch: Partial<SessionDraft>) =>
    onChange(sessions.map((session, at) => (at === index ? { ...session, ...patch } : session)));

  return (
    <fieldset className="grid gap-3">
      <legend className="mb-2 text-sm font-medium">{t("schedule")}</legend>
      {sessions.map((session, index) => {
        const number = index + 1;
        const id = `${baseId}-${index}`;
        return (
          <div
            // Sessions have no id until stored; their place in the list is what names them.
            // biome-ignore lint/suspicious/noArrayIndexKey: see above
            key={index}
            className="grid gap-3 rounded-md border p-3"
          >
            <div className="flex items-center justify-between">
              <span className="text-sm font-medium">{t("session", { number })}</span>
              <Button
                type="button"
                variant="ghost"
                size="icon"
                className="size-7"
                aria-label={t("removeSession", { number })}
                onClick={() => onChange(sessions.filter((_, at) => at !== index))}
              >
                <Trash2 aria-hidden />
              </Button>
            </div>
            <div className="grid gap-3 sm:grid-cols-3">
              <div className="grid gap-2">
                <Label htmlFor={`${id}-day`}>{t("day")}</Label>
                <Select value={session.day} onValueChange={(day) => change(index, { day })}>
                  <SelectTrigger id={`${id}-day`}>
                    <SelectValue />
                  </SelectTrigger>
                  <SelectContent>
                    {days.map((day) => (
                      <SelectItem key={day} value={day}>
                        {dayText(day)}
                      </SelectItem>
                    ))}
                  </SelectContent>
                </Select>
              </div>
              <Field label={t("startTime")} id={`${id}-start`}>
                <Input
                  type="time"
                  dir="ltr"
                  value={session.startTime}
                  onChange={(event) => change(index, { startTime: event.target.value })}
                />
              </Field>
              <Field
                label={t("endTime")}
                id={`${id}-end`}
                error={sessionInvalid(session) ? t("timeOrder") : undefined}
              >
                <Input
                  type="time"
                  dir="ltr"
                  value={session.endTime}
                  onChange={(event) => change(index, { endTime: event.target.value })}
                />
              </Field>
            </div>
            <div className="flex items-center gap-2">
              <Checkbox
                id={`${id}-online`}
                checked={session.isOnline}
                onCheckedChange={(checked) => change(index, { isOnline: checked === true })}
              />
              <Label htmlFor={`${id}-online`}>{t("online")}</Label>
            </div>
            {session.isOnline ? (
              <Field label={t("link")} id={`${id}-link`}>
                <Input
                  type="url"
                  dir="ltr"
                  value={session.link}
                  onChange={(event) => change(index, { link: event.target.value })}
                />
              </Field>
            ) : null}
          </div>
        );
      })}
      <Button
        type="button"
        variant="outline"
        size="sm"
        className="justify-self-start"
        onClick={() => onChange([...sessions, newSession()])}
      >
        <Plus aria-hidden />
        {t("addSession")}
      </Button>
    </fieldset>
  );
}
