"use client";

import { useTranslations } from "next-intl";
import { ChoiceList, Labelled, SessionList, subjectFields } from "@/components/class-form";
import { Input } from "@/components/ui/input";
import type { SearchOption } from "@/features/student-payment";
import type { SchoolConfig } from "@/lib/school-config";
import type { ClassroomForm, EditorRoute } from "./class-form";
import { LevelSelect, usePickerTexts, YearSelect } from "./editor-fields";
import { TeacherPicker } from "./teacher-picker";
import { UnitDates } from "./unit-dates";
import { majorsFor, weekDays } from "./vocabulary";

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
  const { choiceTexts, teacherTexts } = usePickerTexts();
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
              texts={choiceTexts}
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
              texts={choiceTexts}
              disabled={locked}
            />
          )}
        </Labelled>
      ) : null}
      <TeacherPicker
        value={{ teacherId: form.teacherId, teacherName: form.teacherName }}
        onChange={(teacher) => onChange(teacher)}
        known={knownTeachers}
        texts={teacherTexts}
      />
      <SessionList
        sessions={form.schedule}
        onChange={(schedule) => onChange({ schedule })}
        texts={{
          title: t("form.schedule"),
          add: t("form.addSession"),
          heading: (number) => t("form.sessionNumber", { number }),
          remove: (number) => t("form.removeSession", { number }),
          day: t("form.day"),
          dayName: (day) => t(`days.${weekDays[Number(day)] ?? "saturday"}`),
          startTime: t("form.startTime"),
          endTime: t("form.endTime"),
          online: t("form.online"),
          link: t("form.link"),
        }}
      />
    </div>
  );
}
