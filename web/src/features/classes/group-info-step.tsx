"use client";

import { useTranslations } from "next-intl";
import { Input } from "@/components/ui/input";
import { ChoiceList } from "./choice-list";
import { type GroupForm, newSubject } from "./class-form";
import { isStartedSubject } from "./class-form-rules";
import type { InfoStepProps } from "./classroom-info-step";
import { EntryCard, Labelled, ListHeading, listChange, SelectField } from "./editor-fields";
import { TeacherPicker } from "./teacher-picker";
import { UnitDates } from "./unit-dates";
import { levels, majorsFor, subjectFields, yearKey, yearsOf } from "./vocabulary";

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
  const locked = route === "edit";
  const label = (key: string) => t(key as never);
  const last = form.subjects[form.subjects.length - 1];
  return (
    <div className="grid gap-5">
      {config.hasAcademicFraming ? (
        <div className="grid gap-4 sm:grid-cols-3">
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
                disabled={locked}
              />
            )}
          </Labelled>
          {form.level !== "" ? (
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
        <section className="grid gap-3">
          <ListHeading
            title={t("form.groupSubjects")}
            addLabel={t("form.addSubject")}
            onAdd={() => {
              if (last === undefined || isStartedSubject(last)) {
                onChange({ subjects: [...form.subjects, newSubject()] });
              }
            }}
          />
          {form.subjects.map((subject, index) => {
            const set = (patch: Partial<typeof subject>) =>
              onChange({ subjects: listChange.set(form.subjects, index, patch) });
            const number = index + 1;
            return (
              <EntryCard
                // Subjects of a new group have no identity yet; their place is theirs.
                // biome-ignore lint/suspicious/noArrayIndexKey: see above
                key={index}
                heading={t("form.subjectNumber", { number })}
                removeLabel={t("form.removeSubject", { number })}
                onRemove={() => onChange({ subjects: listChange.remove(form.subjects, index) })}
              >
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
                    />
                  )}
                </Labelled>
                <TeacherPicker
                  value={{ teacherId: subject.teacherId, teacherName: subject.teacherName }}
                  onChange={(teacher) => set(teacher)}
                  known={knownTeachers}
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
              </EntryCard>
            );
          })}
        </section>
      )}
    </div>
  );
}
