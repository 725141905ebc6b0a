"use client";

import { createGroupSubject, type GroupSubject, updateGroupSubject } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { ChoiceList, isSubjectField, SessionList, subjectFields } from "@/components/class-form";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { TeacherPicker } from "@/features/classes";
import { useOperation } from "@/lib/request";
import { canConfirm, formOf, type SubjectForm, scheduleChanged, subjectDataOf } from "./subject-form";

/** Adds a subject to the group, or changes one; it closes only once the change is stored. */
export function SubjectDialog({
  open,
  groupId,
  subject,
  onOpenChange,
  onSaved,
}: {
  open: boolean;
  groupId: string;
  /** The subject to change; absent to add one. */
  subject: GroupSubject | undefined;
  onOpenChange: (open: boolean) => void;
  onSaved: () => void;
}) {
  const t = useTranslations("classDetail.subjects");
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-h-[90vh] overflow-y-auto sm:max-w-2xl">
        <DialogHeader>
          <DialogTitle>{t(subject ? "editSubject" : "addSubject")}</DialogTitle>
          <DialogDescription>{t(subject ? "editDescription" : "addDescription")}</DialogDescription>
        </DialogHeader>
        {open ? (
          <SubjectFormBody
            key={subject?._id ?? "new"}
            groupId={groupId}
            subject={subject}
            onClose={() => onOpenChange(false)}
            onSaved={onSaved}
          />
        ) : null}
      </DialogContent>
    </Dialog>
  );
}

function SubjectFormBody({
  groupId,
  subject,
  onClose,
  onSaved,
}: {
  groupId: string;
  subject: GroupSubject | undefined;
  onClose: () => void;
  onSaved: () => void;
}) {
  const t = useTranslations("classDetail.subjects");
  const label = useTranslations("classDetail.subjectForm");
  const dayName = useTranslations("classDetail");
  const [form, setForm] = useState<SubjectForm>(() => formOf(subject, new Date()));
  const set = (patch: Partial<SubjectForm>) => setForm((held) => ({ ...held, ...patch }));
  // A stored field outside the list is still shown, as itself.
  const fieldChoices = [
    ...(form.field === "" || isSubjectField(form.field) ? [] : [{ value: form.field, label: form.field }]),
    ...subjectFields.map((field) => ({ value: field, label: label(`fields.${field}`) })),
  ];
  const saved = {
    onSuccess: () => {
      onClose();
      onSaved();
    },
  };
  const creation = useOperation(createGroupSubject, { alert: { successText: t("subjectAdded") } });
  const update = useOperation(updateGroupSubject, { alert: { successText: t("subjectUpdated") } });
  const pending = creation.isPending || update.isPending;

  function confirm() {
    const data = subjectDataOf(form);
    const done = { onSuccess: ({ succeeded }: { succeeded: boolean }) => succeeded && saved.onSuccess() };
    if (subject === undefined) creation.mutate({ groupId, subjectData: data }, done);
    else
      update.mutate(
        { classroomId: subject._id, classroomData: data, scheduleChanged: scheduleChanged(form, subject) },
        done,
      );
  }

  return (
    <form
      className="grid gap-4"
      onSubmit={(event) => {
        event.preventDefault();
        if (canConfirm(form) && !pending) confirm();
      }}
    >
      <div className="grid gap-4 sm:grid-cols-2">
        <Field label={label("title")}>
          <Input value={form.title} required onChange={(event) => set({ title: event.target.value })} />
        </Field>
        <Field label={label("field")}>
          <ChoiceList
            choices={fieldChoices}
            value={form.field === "" ? [] : [form.field]}
            onChange={([field]) => set({ field: field ?? "" })}
            placeholder={label("selectField")}
            texts={{ search: label("search"), noResults: label("noMatch") }}
          />
        </Field>
        <Field
          label={
            <>
              {label("startDate")} <span className="text-muted-foreground">{label("defaultStart")}</span>
            </>
          }
        >
          <Input
            type="date"
            dir="ltr"
            value={form.startDate}
            onChange={(event) => set({ startDate: event.target.value })}
          />
        </Field>
        <Field
          label={
            <>
              {label("endDate")} <span className="text-muted-foreground">{label("defaultEnd")}</span>
            </>
          }
        >
          <Input
            type="date"
            dir="ltr"
            value={form.endDate}
            onChange={(event) => set({ endDate: event.target.value })}
          />
        </Field>
        <Field label={label("coefficient")}>
          <Input
            type="number"
            inputMode="decimal"
            min={0}
            step="any"
            required
            value={form.coefficient}
            onChange={(event) => set({ coefficient: event.target.value })}
          />
        </Field>
        <TeacherPicker
          value={{ teacherId: form.teacherId, teacherName: form.teacherName }}
          onChange={set}
          request={(keyword) => ({ keyword })}
          texts={{
            label: label("teacher"),
            placeholder: label("searchTeacher"),
            chosen: label("teacher"),
            clear: label("clearTeacher"),
            noTeacher: label("noTeachers"),
          }}
        />
      </div>
      <SessionList
        sessions={form.schedule}
        onChange={(schedule) => set({ schedule })}
        texts={{
          title: label("schedule"),
          add: label("addSession"),
          heading: (number) => label("session", { number }),
          remove: (number) => label("removeSession", { number }),
          day: label("day"),
          dayName: (day) => dayName(day as never),
          startTime: label("startTime"),
          endTime: label("endTime"),
          online: label("online"),
          link: label("link"),
          timeOrder: label("timeOrder"),
        }}
      />
      <DialogFooter>
        <Button type="button" variant="outline" onClick={onClose}>
          {t("close")}
        </Button>
        <Button type="submit" disabled={!canConfirm(form) || pending}>
          {t("confirm")}
        </Button>
      </DialogFooter>
    </form>
  );
}
