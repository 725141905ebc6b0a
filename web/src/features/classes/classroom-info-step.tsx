"use client";

import { useTranslations } from "next-intl";
import { Checkbox } from "@/components/ui/checkbox";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import type { SearchOption } from "@/features/student-payment";
import type { SchoolConfig } from "@/lib/school-config";
import { ChoiceList } from "./choice-list";
import { type ClassroomForm, type EditorRoute, newSession } from "./class-form";
import { EntryCard, Labelled, ListHeading, listChange, SelectField } from "./editor-fields";
import { TeacherPicker } from "./teacher-picker";
import { UnitDates } from "./unit-dates";
import { levels, majorsFor, subjectFields, weekDays, yearKey, yearsOf } from "./vocabulary";

export interface InfoStepProps<Form> {
  form: Form;
  onChange: (patch: Partial<Form>) => void;
  /** The user typed in the title: the automatic title stops. */
  onTitleTyped: (title: string) => void;
  route: EditorRoute;
  config: SchoolConfig;
  knownTeachers: readonly SearchOption[];
}

/** The first step of a flat school's class: what is taught, to whom, by whom and when. */
export function ClassroomInfoStep({
  form,
  onChange,
  onTitleTyped,
  route,
  config,
  knownTeachers,
}: InfoStepProps<ClassroomForm>) {
  const t = useTranslations("classes");
  const framed = config.hasAcademicFraming;
  const locked = route === "edit";
  const label = (key: string) => t(key as never);
  return (
    <div className="grid gap-5">
      <div className="grid gap-4 sm:grid-cols-2">
        {framed ? (
          <SelectField
            label={t("form.level")}
            value={form.level}
            placeholder={t("form.selectLevel")}
            choices={levels.map((value) => ({ value, label: t(value) }))}
            disabled={locked}
            onChange={(level) =>
              onChange({
                level,
                academicYear: yearsOf(level).includes(form.academicYear) ? form.academicYear : "",
              })
            }
          />
        ) : null}
        <Labelled label={t("form.field")}>
          {(id) => (
            <ChoiceList
              id={id}
              choices={subjectFields.map((value) => ({ value, label: t(value) }))}
              value={form.field === "" ? [] : [form.field]}
              onChange={([field]) => onChange({ field: field ?? "" })}
              placeholder={t("form.selectField")}
              disabled={locked}
            />
          )}
        </Labelled>
        {framed && form.level !== "" ? (
          <SelectField
            label={t("form.academicYear")}
            value={form.academicYear}
            placeholder={t("form.selectYear")}
            choices={yearsOf(form.level).map((value) => ({ value, label: label(yearKey(value)) }))}
            disabled={locked}
            onChange={(academicYear) => onChange({ academicYear })}
          />
        ) : null}
      </div>
      <UnitDates form={form} onChange={onChange} />
      <Labelled label={t("form.title")}>
        {(id) => (
          <Input
            id={id}
            value={form.title}
            maxLength={200}
            onChange={(event) => onTitleTyped(event.target.value)}
          />
        )}
      </Labelled>
      {framed ? (
        <Labelled label={t("form.majors")}>
          {(id) => (
            <ChoiceList
              id={id}
              multiple
              choices={majorsFor(form.level, form.academicYear).map((value) => ({
                value,
                label: label(value),
              }))}
              value={form.majors}
              onChange={(majors) => onChange({ majors })}
              placeholder={t("form.selectMajors")}
              disabled={locked}
            />
          )}
        </Labelled>
      ) : null}
      <TeacherPicker
        value={{ teacherId: form.teacherId, teacherName: form.teacherName }}
        onChange={(teacher) => onChange(teacher)}
        known={knownTeachers}
      />
      <section className="grid gap-3">
        <ListHeading
          title={t("form.schedule")}
          addLabel={t("form.addSession")}
          onAdd={() => onChange({ schedule: [...form.schedule, newSession()] })}
        />
        {form.schedule.map((session, index) => {
          const set = (patch: Partial<typeof session>) =>
            onChange({ schedule: listChange.set(form.schedule, index, patch) });
          const number = index + 1;
          return (
            <EntryCard
              // Sessions have no identity of their own; their place is theirs.
              // biome-ignore lint/suspicious/noArrayIndexKey: see above
              key={index}
              heading={t("form.sessionNumber", { number })}
              removeLabel={t("form.removeSession", { number })}
              onRemove={() => onChange({ schedule: listChange.remove(form.schedule, index) })}
            >
              <SelectField
                label={t("form.day")}
                value={session.day}
                placeholder={t("form.day")}
                choices={weekDays.map((day, at) => ({ value: String(at), label: t(`days.${day}`) }))}
                onChange={(day) => set({ day })}
              />
              <div className="grid grid-cols-2 gap-3">
                <Labelled label={t("form.startTime")}>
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
                <Labelled label={t("form.endTime")}>
                  {(id) => (
                    <Input
                      id={id}
                      type="time"
                      dir="ltr"
                      value={session.endTime}
                      aria-invalid={session.startTime >= session.endTime || undefined}
                      onChange={(event) => set({ endTime: event.target.value })}
                    />
                  )}
                </Labelled>
              </div>
              <div className="flex items-center gap-2">
                <Checkbox
                  id={`session-${index}-online`}
                  checked={session.isOnline}
                  onCheckedChange={(checked) => set({ isOnline: checked === true })}
                />
                <Label htmlFor={`session-${index}-online`}>{t("form.online")}</Label>
              </div>
              {session.isOnline ? (
                <Labelled label={t("form.link")}>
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
            </EntryCard>
          );
        })}
      </section>
    </div>
  );
}
