"use client";

import { getTeachers } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useRef, useState } from "react";
import { SearchBox, type SearchOption } from "@/features/student-payment";
import { useOperation } from "@/lib/request";

export interface PickedTeacher {
  teacherId: string;
  teacherName: string;
}

/**
 * A teacher looked up by name as it is typed. `known` are teachers the page already has (the
 * source's, on the duplicate route), offered beside what the search finds.
 */
export function TeacherPicker({
  value,
  onChange,
  known = [],
  disabled,
}: {
  value: PickedTeacher;
  onChange: (teacher: PickedTeacher) => void;
  known?: readonly SearchOption[];
  disabled?: boolean;
}) {
  const t = useTranslations("classes.form");
  const [text, setText] = useState("");
  const [found, setFound] = useState<SearchOption[]>([]);
  const latest = useRef("");
  const search = useOperation(getTeachers, { alert: false });

  function type(typed: string) {
    setText(typed);
    latest.current = typed;
    search.mutate(
      { pagination: { numItems: 10, cursor: null }, filters: { keyword: typed } },
      {
        onSuccess: ({ succeeded, reply }) => {
          // An older keyword's answer never replaces what the newest one found.
          if (!succeeded || typed !== latest.current) return;
          setFound(
            (reply.payload?.teachers ?? []).map((teacher) => ({
              id: teacher._id,
              label: `${teacher.name} ${teacher.last}`,
            })),
          );
        },
      },
    );
  }

  const options = [...known.filter((teacher) => !found.some((option) => option.id === teacher.id)), ...found];
  const chosen =
    value.teacherId === "" ? null : { id: value.teacherId, label: value.teacherName || value.teacherId };
  return (
    <SearchBox
      label={t("searchTeacher")}
      placeholder={t("teacherPlaceholder")}
      chosen={chosen}
      text={text}
      onText={type}
      options={options}
      onPick={(id) => {
        const option = options.find((item) => item.id === id);
        onChange({ teacherId: id, teacherName: option?.label ?? "" });
      }}
      onClear={() => {
        onChange({ teacherId: "", teacherName: "" });
        setText("");
      }}
      lockedLabel={t("chosenTeacher")}
      clearLabel={t("clearTeacher")}
      disabled={disabled ?? false}
      status={text.trim() !== "" && !search.isPending && options.length === 0 ? t("noTeacher") : undefined}
    />
  );
}
