"use client";

import { type CalendarEvent, createEvent, getSchoolSubjects, updateEvent } from "@kelto/contract";
import { X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Textarea } from "@/components/ui/textarea";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import {
  type ChosenClassroom,
  canSave,
  createBody,
  descriptionLimit,
  type EventFormValues,
  timesOf,
  updateBody,
} from "./event-form-values";

export type EventFormRequest =
  | { mode: "create"; values: EventFormValues }
  | { mode: "edit"; event: CalendarEvent; values: EventFormValues };

export type EventFormDialogProps = {
  request: EventFormRequest | null;
  onClose: () => void;
  onSaved: () => void;
};

/** "Add Event" and "Edit Event": a session's class, whether it is online, what it is about and when. */
export function EventFormDialog({ request, onClose, onSaved }: EventFormDialogProps) {
  return (
    <Dialog open={request !== null} onOpenChange={(open) => !open && onClose()}>
      <DialogContent className="sm:max-w-lg">
        {request === null ? null : <EventForm request={request} onClose={onClose} onSaved={onSaved} />}
      </DialogContent>
    </Dialog>
  );
}

function EventForm({
  request,
  onClose,
  onSaved,
}: {
  request: EventFormRequest;
  onClose: () => void;
  onSaved: () => void;
}) {
  const t = useTranslations("calendar.form");
  const ids = useId();
  const [values, setValues] = useState(request.values);
  const [problem, setProblem] = useState<string | null>(null);
  const set = (change: Partial<EventFormValues>) => {
    setProblem(null);
    setValues((current) => ({ ...current, ...change }));
  };
  const done = {
    actions: {
      onSuccess: () => {
        onClose();
        onSaved();
      },
    },
  };
  const creating = useOperation(createEvent, { alert: { successText: t("created") }, ...done });
  const updating = useOperation(updateEvent, { alert: { successText: t("updated") }, ...done });
  const saving = creating.isPending || updating.isPending;

  const save = () => {
    const times = timesOf(values);
    if ("problem" in times) {
      setProblem(times.problem === "invalid" ? t("invalid") : t("endBeforeStart"));
      return;
    }
    if (request.mode === "create") creating.mutate(createBody(values, times));
    else updating.mutate(updateBody(request.event, values, times));
  };

  return (
    <form
      className="grid gap-4"
      onSubmit={(submit) => {
        submit.preventDefault();
        save();
      }}
    >
      <DialogHeader>
        <DialogTitle>{request.mode === "create" ? t("addTitle") : t("editTitle")}</DialogTitle>
        <DialogDescription>{t("description")}</DialogDescription>
      </DialogHeader>
      {request.mode === "create" ? (
        <ClassroomPicker value={values.classroom} onChange={(classroom) => set({ classroom })} />
      ) : null}
      <div className="flex items-start justify-between gap-4 rounded-lg border p-3">
        <div className="grid gap-0.5">
          <Label htmlFor={`${ids}-online`}>{t("online")}</Label>
          <p className="text-xs text-muted-foreground" id={`${ids}-online-hint`}>
            {t("onlineHint")}
          </p>
        </div>
        <button
          type="button"
          role="switch"
          id={`${ids}-online`}
          aria-checked={values.isOnline}
          aria-describedby={`${ids}-online-hint`}
          onClick={() => set(values.isOnline ? { isOnline: false, link: "" } : { isOnline: true })}
          className={cn(
            "relative inline-flex h-5 w-9 shrink-0 items-center rounded-full transition-colors focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-ring",
            values.isOnline ? "bg-primary" : "bg-input",
          )}
        >
          <span
            className={cn(
              "inline-block size-4 rounded-full bg-white shadow transition-transform",
              values.isOnline
                ? "translate-x-4.5 rtl:-translate-x-4.5"
                : "translate-x-0.5 rtl:-translate-x-0.5",
            )}
          />
        </button>
      </div>
      {values.isOnline ? (
        <div className="grid gap-2">
          <Label htmlFor={`${ids}-link`}>{t("link")}</Label>
          <Input
            id={`${ids}-link`}
            type="url"
            dir="ltr"
            value={values.link}
            placeholder={t("linkPlaceholder")}
            onChange={(change) => set({ link: change.target.value })}
          />
        </div>
      ) : null}
      <div className="grid gap-2">
        <div className="flex items-center justify-between">
          <Label htmlFor={`${ids}-description`}>{t("descriptionLabel")}</Label>
          <span className="text-xs text-muted-foreground tabular-nums" aria-live="polite">
            {values.description.length}/{descriptionLimit}
          </span>
        </div>
        <Textarea
          id={`${ids}-description`}
          value={values.description}
          maxLength={descriptionLimit}
          placeholder={t("descriptionPlaceholder")}
          onChange={(change) => set({ description: change.target.value })}
        />
      </div>
      <div className="grid gap-3 sm:grid-cols-3">
        <div className="grid gap-2">
          <Label htmlFor={`${ids}-date`}>{t("startDate")}</Label>
          <Input
            id={`${ids}-date`}
            type="date"
            value={values.date}
            onChange={(change) => set({ date: change.target.value })}
          />
        </div>
        <div className="grid gap-2">
          <Label htmlFor={`${ids}-start`}>{t("startTime")}</Label>
          <Input
            id={`${ids}-start`}
            type="time"
            value={values.startTime}
            onChange={(change) => set({ startTime: change.target.value })}
          />
        </div>
        <div className="grid gap-2">
          <Label htmlFor={`${ids}-end`}>{t("endTime")}</Label>
          <Input
            id={`${ids}-end`}
            type="time"
            value={values.endTime}
            onChange={(change) => set({ endTime: change.target.value })}
          />
        </div>
      </div>
      {problem ? (
        <p role="alert" className="text-sm text-destructive">
          {problem}
        </p>
      ) : null}
      <DialogFooter>
        <Button type="button" variant="outline" onClick={onClose}>
          {t("cancel")}
        </Button>
        <Button type="submit" disabled={saving || !canSave(values)}>
          {saving ? t("saving") : t("save")}
        </Button>
      </DialogFooter>
    </form>
  );
}

/** A search over the school's classes; the chosen one shows as a chip that can be removed. */
function ClassroomPicker({
  value,
  onChange,
}: {
  value: ChosenClassroom | null;
  onChange: (value: ChosenClassroom | null) => void;
}) {
  const t = useTranslations("calendar.form");
  const ids = useId();
  const [keyword, setKeyword] = useState("");
  const [options, setOptions] = useState<ChosenClassroom[]>([]);
  const [searched, setSearched] = useState(false);
  const searching = useOperation(getSchoolSubjects, { alert: false });
  const search = searching.mutateAsync;

  useEffect(() => {
    let current = true;
    search({ keyword: keyword.trim() })
      .then((result) => {
        if (!current || !result.succeeded) return;
        const subjects = result.reply?.payload?.subjects ?? [];
        setOptions(
          subjects.map((subject) => ({
            id: subject._id,
            title: subject.title || subject.name || subject._id,
          })),
        );
        setSearched(true);
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [keyword, search]);

  return (
    <div className="grid gap-2">
      <Label htmlFor={`${ids}-classroom`}>{t("classroom")}</Label>
      {value ? (
        <span className="inline-flex w-fit items-center gap-1 rounded-full bg-primary-soft py-1 ps-3 pe-1 text-sm text-primary-dark dark:text-kelto-200">
          {value.title}
          <button
            type="button"
            onClick={() => onChange(null)}
            aria-label={t("removeClassroom")}
            className="rounded-full p-0.5 hover:bg-primary-soft-strong"
          >
            <X className="size-3.5" />
          </button>
        </span>
      ) : (
        <>
          <Input
            id={`${ids}-classroom`}
            value={keyword}
            placeholder={t("classroomPlaceholder")}
            onChange={(change) => setKeyword(change.target.value)}
            autoComplete="off"
          />
          <ul className="max-h-36 overflow-y-auto rounded-md border" aria-label={t("classroom")}>
            {options.map((option) => (
              <li key={option.id}>
                <button
                  type="button"
                  onClick={() => onChange(option)}
                  className="w-full px-3 py-1.5 text-start text-sm hover:bg-accent focus-visible:bg-accent focus-visible:outline-none"
                >
                  {option.title}
                </button>
              </li>
            ))}
            {searched && options.length === 0 ? (
              <li className="px-3 py-2 text-sm text-muted-foreground">{t("noClassrooms")}</li>
            ) : null}
          </ul>
        </>
      )}
    </div>
  );
}
