"use client";

import type { ClassroomListRow, GroupListRow } from "@kelto/contract";
import type { ReactNode } from "react";
import { type ListColumn, listColumns, NameCell } from "@/components/list";
import { relativeTime } from "./class-list-query";

export interface ClassColumnTexts {
  header(
    key: "name" | "teacher" | "level" | "mode" | "students" | "nextSession" | "major" | "classes" | "actions",
  ): string;
  /** The text of a payment mode, or undefined for one the list does not know. */
  mode(mode: string): string | undefined;
  noUpcomingSession: string;
  /** The text of a level, field or major the catalogue knows, else the stored value itself. */
  value(stored: string): string;
}

/** "12/30", or only the count when there is no maximum. */
export function studentsText(count: number | null | undefined, maximum: number | null | undefined): string {
  const students = count ?? 0;
  return maximum ? `${students}/${maximum}` : String(students);
}

function StudentsCell({ row }: { row: { studentsCount?: number | null; maxStudents?: number | null } }) {
  return (
    <span className="tabular-nums" dir="ltr">
      {studentsText(row.studentsCount, row.maxStudents)}
    </span>
  );
}

const shown = (texts: ClassColumnTexts, value: string | null | undefined) =>
  value ? texts.value(value) : "—";

export function classroomColumns({
  locale,
  now,
  texts,
  menu,
  onTeacher,
}: {
  locale: string;
  now: () => number;
  texts: ClassColumnTexts;
  menu: (row: ClassroomListRow) => ReactNode;
  onTeacher: (teacherId: string) => void;
}): ListColumn<ClassroomListRow>[] {
  const column = listColumns<ClassroomListRow>();
  return [
    column.display({
      id: "name",
      header: texts.header("name"),
      cell: ({ row: { original } }) => (
        <NameCell
          name={original.title}
          {...(original.field ? { subtitle: texts.value(original.field) } : {})}
          image={original.frontPicture ?? null}
        />
      ),
    }),
    column.display({
      id: "teacher",
      header: texts.header("teacher"),
      cell: ({ row: { original } }) => {
        const teacher = original.teacher;
        if (!teacher) return "—";
        return (
          <button
            type="button"
            className="text-start text-primary hover:underline focus-visible:outline-2 focus-visible:outline-ring"
            onClick={(event) => {
              event.stopPropagation();
              onTeacher(teacher._id);
            }}
          >
            {`${teacher.name} ${teacher.last}`}
          </button>
        );
      },
    }),
    column.display({
      id: "level",
      header: texts.header("level"),
      cell: ({ row }) => shown(texts, row.original.level),
    }),
    column.display({
      id: "mode",
      header: texts.header("mode"),
      cell: ({ row }) => (row.original.mode ? (texts.mode(row.original.mode) ?? "—") : "—"),
    }),
    column.display({
      id: "students",
      header: texts.header("students"),
      cell: ({ row }) => <StudentsCell row={row.original} />,
    }),
    column.display({
      id: "nextSession",
      header: texts.header("nextSession"),
      cell: ({ row }) => {
        const time = row.original.event?.date ?? row.original.nextSession;
        return time === null || time === undefined ? (
          <span className="text-muted-foreground">{texts.noUpcomingSession}</span>
        ) : (
          relativeTime(time, now(), locale)
        );
      },
    }),
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row }) => <div className="text-end">{menu(row.original)}</div>,
    }),
  ];
}

export function groupColumns({
  texts,
  menu,
}: {
  texts: ClassColumnTexts;
  menu: (row: GroupListRow) => ReactNode;
}): ListColumn<GroupListRow>[] {
  const column = listColumns<GroupListRow>();
  return [
    column.display({
      id: "name",
      header: texts.header("name"),
      cell: ({ row: { original } }) => (
        <NameCell
          name={original.title}
          {...(original.major ? { subtitle: `@${texts.value(original.major)}` } : {})}
          image={original.frontPicture ?? null}
        />
      ),
    }),
    column.display({
      id: "level",
      header: texts.header("level"),
      cell: ({ row }) => shown(texts, row.original.level),
    }),
    column.display({
      id: "major",
      header: texts.header("major"),
      cell: ({ row }) => shown(texts, row.original.major),
    }),
    column.display({
      id: "classes",
      header: texts.header("classes"),
      cell: ({ row }) => <span className="tabular-nums">{row.original.classrooms?.length ?? 0}</span>,
    }),
    column.display({
      id: "students",
      header: texts.header("students"),
      cell: ({ row }) => <StudentsCell row={row.original} />,
    }),
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row }) => <div className="text-end">{menu(row.original)}</div>,
    }),
  ];
}
