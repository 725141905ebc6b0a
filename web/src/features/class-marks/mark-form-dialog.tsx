"use client";

import { createMark, updateMark } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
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
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { useOperation } from "@/lib/request";
import { emptyMarkForm, type MarkForm, type MarkType, markDataOf, markTypes } from "./mark-rules";

/** Which mark the form writes: a new one of a classroom, or an existing one. */
export type MarkFormTarget =
  | { kind: "create"; classroomId: string }
  | { kind: "edit"; markId: string; eventId: string | null; initial: MarkForm };

/** The one form of a mark, for creating and for editing; a failed save keeps it open with its input. */
export function MarkFormDialog({
  target,
  semester,
  semesters,
  open,
  onOpenChange,
  onSaved,
}: {
  target: MarkFormTarget;
  semester: number;
  semesters: number;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onSaved: () => void;
}) {
  const t = useTranslations("classMarks");
  const [form, setForm] = useState<MarkForm>(() => initialForm(target, semester));
  const creating = useOperation(createMark, { alert: { successText: t("markCreated") } });
  const updating = useOperation(updateMark);
  const pending = creating.isPending || updating.isPending;

  // An edit opens filled from its mark; a new mark opens on the chosen semester.
  const targetKey = target.kind === "edit" ? target.markId : `new:${target.classroomId}`;
  // biome-ignore lint/correctness/useExhaustiveDependencies: refilled when another mark is opened
  useEffect(() => {
    if (open) setForm(initialForm(target, semester));
  }, [open, targetKey]);

  const set = <Key extends keyof MarkForm>(key: Key, value: MarkForm[Key]) =>
    setForm((before) => ({ ...before, [key]: value }));

  function submit() {
    if (form.title.trim() === "" || pending) return;
    const markData = markDataOf(form);
    const done = {
      onSuccess: ({ succeeded }: { succeeded: boolean }) => {
        if (!succeeded) return;
        onOpenChange(false);
        setForm(emptyMarkForm(semester));
        onSaved();
      },
    };
    if (target.kind === "create") {
      creating.mutate({ classroomId: target.classroomId, marks: [{ markData }] }, done);
    } else {
      updating.mutate(
        { markId: target.markId, markData, ...(target.eventId ? { eventId: target.eventId } : {}) },
        done,
      );
    }
  }

  const title = target.kind === "create" ? t("createMark") : t("editMark");
  const confirm = target.kind === "create" ? t("createMark") : t("confirm");
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent>
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription>{t("markFormDescription")}</DialogDescription>
        </DialogHeader>
        <form
          className="grid gap-4"
          // The title is the one requirement, and the button already waits for it.
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <Field label={t("markTitle")}>
            <Input required value={form.title} onChange={(event) => set("title", event.target.value)} />
          </Field>
          <Field label={t("markType")}>
            <Select value={form.type} onValueChange={(value) => set("type", value as MarkType)}>
              <SelectTrigger className="w-full">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {markTypes.map((type) => (
                  <SelectItem key={type} value={type}>
                    {t(`types.${type}`)}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </Field>
          <div className="grid gap-4 sm:grid-cols-2">
            <Field label={t("coefficient")}>
              <Input
                type="number"
                step={0.05}
                value={form.coefficient}
                onChange={(event) => set("coefficient", event.target.value)}
              />
            </Field>
            <Field label={t("maxMark")}>
              <Input
                type="number"
                min={1}
                step={1}
                value={form.maxValue}
                onChange={(event) => set("maxValue", event.target.value)}
              />
            </Field>
          </div>
          <div className="grid gap-4 sm:grid-cols-2">
            <Field label={t("semester")}>
              <Select value={String(form.semester)} onValueChange={(value) => set("semester", Number(value))}>
                <SelectTrigger className="w-full">
                  <SelectValue />
                </SelectTrigger>
                <SelectContent>
                  {Array.from({ length: Math.max(semesters, form.semester) }, (_, index) => index + 1).map(
                    (number) => (
                      <SelectItem key={number} value={String(number)}>
                        {t("semesterNumber", { number })}
                      </SelectItem>
                    ),
                  )}
                </SelectContent>
              </Select>
            </Field>
            <Field label={t("date")}>
              <Input
                type="datetime-local"
                value={form.when}
                data-empty={form.when === "" ? "" : undefined}
                className="data-[empty]:text-muted-foreground"
                onChange={(event) => set("when", event.target.value)}
              />
            </Field>
          </div>
          <DialogFooter>
            <Button type="button" variant="outline" onClick={() => onOpenChange(false)}>
              {t("cancel")}
            </Button>
            <Button type="submit" disabled={form.title.trim() === "" || pending}>
              {pending ? t("loading") : confirm}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}

function initialForm(target: MarkFormTarget, semester: number): MarkForm {
  return target.kind === "edit" ? target.initial : emptyMarkForm(semester);
}
