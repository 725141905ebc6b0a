"use client";

import { useTranslations } from "next-intl";
import { Checkbox } from "@/components/ui/checkbox";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import type { SearchOption } from "@/features/student-payment";
import type { SchoolConfig } from "@/lib/school-config";
import { ChoiceList } from "./choice-list";
import { type ClassroomForm, type EditorRoute, newSession } from "./class-form";
import { EntryList, Labelled, LevelSelect, SelectField, YearSelect } from "./editor-fields";
import { TeacherPicker } from "./teacher-picker";
import { UnitDates } from "./unit-dates";
import { majorsFor, subjectFields, weekDays } from "./vocabulary";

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
        {framed ? <LevelSelect form={form} onChange={onChange} disabled={locked} /> : null}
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
          <YearSelect form={form} onChange={onChange} disabled={locked} />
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
      <EntryList
        items={form.schedule}
        onChange={(schedule) => onChange({ schedule })}
        title={t("form.schedule")}
        addLabel={t("form.addSession")}
        create={newSession}
        heading={(number) => t("form.sessionNumber", { number })}
        removeLabel={(number) => t("form.removeSession", { number })}
      >
        {(session, set, index) => (
          <>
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
          </>
        )}
      </EntryList>
    </div>
  );
}
