"use client";

import { useTranslations } from "next-intl";
import { ChoiceList, EntryList, Labelled, subjectFields } from "@/components/class-form";
import { Input } from "@/components/ui/input";
import { type GroupForm, newSubject } from "./class-form";
import { isStartedSubject } from "./class-form-rules";
import type { InfoStepProps } from "./classroom-info-step";
import { LevelSelect, usePickerTexts, YearSelect } from "./editor-fields";
import { TeacherPicker } from "./teacher-picker";
import { UnitDates } from "./unit-dates";
import { majorsFor } from "./vocabulary";

/** The first step of a group: its level and major, its dates and the subjects it holds. */
export function GroupInfoStep({
  form,
  onChange,
  onTitleTyped,
  route,
  config,
  knownTeachers,
}: InfoStepProps<GroupForm>) {
  const t = useTranslations("classes");
  const { choiceTexts, teacherTexts } = usePickerTexts();
  const locked = route === "edit";
  const label = (key: string) => t(key as never);
  return (
    <div className="grid gap-5">
      {config.hasAcademicFraming ? (
        <div className="grid gap-4 sm:grid-cols-3">
          <LevelSelect form={form} onChange={onChange} disabled={locked} />
          <Labelled label={t("form.major")}>
            {(id) => (
              <ChoiceList
                id={id}
                choices={majorsFor(form.level, form.academicYear).map((value) => ({
                  value,
                  label: label(value),
                }))}
                value={form.major === "" ? [] : [form.major]}
                onChange={([major]) => onChange({ major: major ?? "" })}
                placeholder={t("form.selectMajor")}
                texts={choiceTexts}
                disabled={locked}
              />
            )}
          </Labelled>
          {form.level !== "" ? <YearSelect form={form} onChange={onChange} disabled={locked} /> : null}
        </div>
      ) : null}
      <UnitDates form={form} onChange={onChange} />
      <div className="grid gap-4 sm:grid-cols-[1fr_12rem]">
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
        <Labelled label={t("form.semestersNumber")}>
          {(id) => (
            <Input
              id={id}
              type="number"
              min={1}
              placeholder="3"
              value={form.semestersNumber}
              disabled={locked}
              onChange={(event) => onChange({ semestersNumber: event.target.value })}
            />
          )}
        </Labelled>
      </div>
      {locked ? null : (
        <EntryList
          items={form.subjects}
          onChange={(subjects) => onChange({ subjects })}
          title={t("form.groupSubjects")}
          addLabel={t("form.addSubject")}
          create={newSubject}
          canAdd={isStartedSubject}
          heading={(number) => t("form.subjectNumber", { number })}
          removeLabel={(number) => t("form.removeSubject", { number })}
        >
          {(subject, set) => (
            <>
              <Labelled label={t("form.title")}>
                {(id) => (
                  <Input
                    id={id}
                    value={subject.title}
                    onChange={(event) => set({ title: event.target.value })}
                  />
                )}
              </Labelled>
              <Labelled label={t("form.field")}>
                {(id) => (
                  <ChoiceList
                    id={id}
                    choices={subjectFields.map((value) => ({ value, label: t(value) }))}
                    value={subject.field === "" ? [] : [subject.field]}
                    onChange={([field]) => set({ field: field ?? "" })}
                    placeholder={t("form.selectField")}
                    texts={choiceTexts}
                  />
                )}
              </Labelled>
              <TeacherPicker
                value={{ teacherId: subject.teacherId, teacherName: subject.teacherName }}
                onChange={(teacher) => set(teacher)}
                known={knownTeachers}
                texts={teacherTexts}
              />
              <Labelled label={t("form.coefficient")}>
                {(id) => (
                  <Input
                    id={id}
                    type="number"
                    min={0}
                    step="0.5"
                    placeholder="1"
                    value={subject.coefficient}
                    onChange={(event) => set({ coefficient: event.target.value })}
                  />
                )}
              </Labelled>
            </>
          )}
        </EntryList>
      )}
    </div>
  );
}
