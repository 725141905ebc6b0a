"use client";

import { type BodyOf, getTeachers } from "@kelto/contract";
import { useRef, useState } from "react";
import { SearchBox, type SearchOption } from "@/features/student-payment";
import { useOperation } from "@/lib/request";

export interface PickedTeacher {
  teacherId: string;
  teacherName: string;
}

/** The page's words for the picker. */
export interface TeacherPickerTexts {
  label: string;
  placeholder: string;
  chosen: string;
  clear: string;
  noTeacher: string;
}

/** The editor's request: the first ten teachers whose name holds the text. */
const pageOfMatches = (keyword: string): BodyOf<"/classroom/get-teachers"> => ({
  pagination: { numItems: 10, cursor: null },
  filters: { keyword },
});

/**
 * A teacher looked up by name as it is typed. `known` are teachers the page already has (the
 * source's, on the duplicate route), offered beside what the search finds; `request` is the
 * search each page sends for a text.
 */
export function TeacherPicker({
  value,
  onChange,
  texts,
  known = [],
  request = pageOfMatches,
  disabled,
}: {
  value: PickedTeacher;
  onChange: (teacher: PickedTeacher) => void;
  texts: TeacherPickerTexts;
  known?: readonly SearchOption[];
  request?: (keyword: string) => BodyOf<"/classroom/get-teachers">;
  disabled?: boolean;
}) {
  const [text, setText] = useState("");
  const [found, setFound] = useState<SearchOption[]>([]);
  const latest = useRef("");
  const search = useOperation(getTeachers, { alert: false });

  function type(typed: string) {
    setText(typed);
    latest.current = typed;
    search.mutate(request(typed), {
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
    });
  }

  const options = [...known.filter((teacher) => !found.some((option) => option.id === teacher.id)), ...found];
  const chosen =
    value.teacherId === "" ? null : { id: value.teacherId, label: value.teacherName || value.teacherId };
  return (
    <SearchBox
      label={texts.label}
      placeholder={texts.placeholder}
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
      lockedLabel={texts.chosen}
      clearLabel={texts.clear}
      disabled={disabled ?? false}
      status={text.trim() !== "" && !search.isPending && options.length === 0 ? texts.noTeacher : undefined}
    />
  );
}
