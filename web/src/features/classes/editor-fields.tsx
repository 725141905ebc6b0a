"use client";

import { useTranslations } from "next-intl";
import { type ChoiceListTexts, SelectField } from "@/components/class-form";
import { Input } from "@/components/ui/input";
import type { TeacherPickerTexts } from "./teacher-picker";
import { levels, yearKey, yearsOf } from "./vocabulary";

/** A date box; an empty one is dimmed, as it would otherwise show a sample date. */
export function DateInput({
  id,
  value,
  onChange,
  required,
}: {
  id: string;
  value: string;
  onChange: (value: string) => void;
  required?: boolean;
}) {
  return (
    <Input
      id={id}
      type="date"
      dir="ltr"
      required={required ?? false}
      value={value}
      data-empty={value === ""}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}

interface Framing {
  level: string;
  academicYear: string;
}

/** The unit's level; a year the new level does not have is cleared. */
export function LevelSelect({
  form,
  onChange,
  disabled,
}: {
  form: Framing;
  onChange: (patch: Framing) => void;
  disabled: boolean;
}) {
  const t = useTranslations("classes");
  return (
    <SelectField
      label={t("form.level")}
      value={form.level}
      placeholder={t("form.selectLevel")}
      choices={levels.map((value) => ({ value, label: t(value) }))}
      disabled={disabled}
      onChange={(level) =>
        onChange({ level, academicYear: yearsOf(level).includes(form.academicYear) ? form.academicYear : "" })
      }
    />
  );
}

/** The academic year among the chosen level's years. */
export function YearSelect({
  form,
  onChange,
  disabled,
}: {
  form: Framing;
  onChange: (patch: Pick<Framing, "academicYear">) => void;
  disabled: boolean;
}) {
  const t = useTranslations("classes");
  return (
    <SelectField
      label={t("form.academicYear")}
      value={form.academicYear}
      placeholder={t("form.selectYear")}
      choices={yearsOf(form.level).map((value) => ({ value, label: t(yearKey(value) as never) }))}
      disabled={disabled}
      onChange={(academicYear) => onChange({ academicYear })}
    />
  );
}

/** The editor's words for its searchable choices and its teacher picker. */
export function usePickerTexts(): { choiceTexts: ChoiceListTexts; teacherTexts: TeacherPickerTexts } {
  const t = useTranslations("classes.form");
  return {
    choiceTexts: { search: t("search"), noResults: t("noResults") },
    teacherTexts: {
      label: t("searchTeacher"),
      placeholder: t("teacherPlaceholder"),
      chosen: t("chosenTeacher"),
      clear: t("clearTeacher"),
      noTeacher: t("noTeacher"),
    },
  };
}
