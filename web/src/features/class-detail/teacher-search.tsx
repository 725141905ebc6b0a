"use client";

import { getTeachers, type TeacherRow } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Input } from "@/components/ui/input";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";

const fullName = (teacher: Pick<TeacherRow, "name" | "last">) => `${teacher.name} ${teacher.last}`.trim();

/**
 * The subject's teacher: each change of the text asks the school's teachers matching it, and a
 * choice fills the text with the teacher's name. Typing again clears the choice until one is made.
 */
export function TeacherSearch({
  id,
  teacherName,
  onChange,
}: {
  id?: string;
  teacherName: string;
  onChange: (teacher: { id: string; name: string }) => void;
}) {
  const t = useTranslations("classDetail.subjectForm");
  const listId = useId();
  const [text, setText] = useState(teacherName);
  const [open, setOpen] = useState(false);
  const [options, setOptions] = useState<TeacherRow[]>([]);
  const [highlighted, setHighlighted] = useState(0);
  const search = useOperation(getTeachers, { alert: false });
  const { mutate } = search;

  useEffect(() => {
    if (!open) return;
    let current = true;
    mutate(
      { keyword: text },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (!current || !succeeded) return;
          setOptions(reply.payload?.teachers ?? []);
          setHighlighted(0);
        },
      },
    );
    return () => {
      current = false;
    };
  }, [open, text, mutate]);

  function choose(teacher: TeacherRow) {
    setText(fullName(teacher));
    setOpen(false);
    onChange({ id: teacher._id, name: fullName(teacher) });
  }

  return (
    <div className="relative">
      <Input
        id={id}
        value={text}
        placeholder={t("searchTeacher")}
        autoComplete="off"
        role="combobox"
        aria-expanded={open}
        aria-controls={listId}
        onFocus={() => setOpen(true)}
        onBlur={() => setOpen(false)}
        aria-activedescendant={open && options[highlighted] ? `${listId}-${highlighted}` : undefined}
        onKeyDown={(event) => {
          if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            setOpen(true);
            const step = event.key === "ArrowDown" ? 1 : -1;
            setHighlighted((index) =>
              options.length === 0 ? 0 : (index + step + options.length) % options.length,
            );
          } else if (event.key === "Enter" && open && options[highlighted]) {
            event.preventDefault();
            choose(options[highlighted]);
          } else if (event.key === "Escape" && open) {
            event.stopPropagation();
            setOpen(false);
          }
        }}
        onChange={(event) => {
          setText(event.target.value);
          setOpen(true);
          onChange({ id: "", name: event.target.value });
        }}
      />
      {search.isPending ? <Spinner className="absolute end-2.5 top-2.5 size-4" /> : null}
      {open ? (
        <div
          id={listId}
          role="listbox"
          aria-label={t("teacher")}
          className="absolute inset-x-0 top-full z-50 mt-1 max-h-48 overflow-y-auto rounded-md border bg-popover p-1 shadow-md"
        >
          {options.length === 0 ? (
            <p className="px-2 py-1.5 text-xs text-muted-foreground">{t("noTeachers")}</p>
          ) : (
            options.map((teacher, index) => (
              <div
                key={teacher._id}
                id={`${listId}-${index}`}
                role="option"
                tabIndex={-1}
                aria-selected={index === highlighted}
                // Chosen before the input's blur closes the list.
                onMouseDown={(event) => {
                  event.preventDefault();
                  choose(teacher);
                }}
                className={cn(
                  "cursor-pointer rounded px-2 py-1.5 text-sm hover:bg-accent",
                  index === highlighted && "bg-accent",
                )}
              >
                {fullName(teacher)}
              </div>
            ))
          )}
        </div>
      ) : null}
    </div>
  );
}
