"use client";

import { getHomeworksStudentOptions, type QuizOptionResult, type QuizStudent } from "@kelto/contract";
import { Check, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { Badge } from "@/components/ui/badge";
import { SegmentedControl } from "@/components/ui/segmented-control";
import { useOperation } from "@/lib/request";
import { DrawerFrame } from "./drawer-frame";
import { PersonAvatar, personName } from "./post-person";
import { readPayload } from "./read-page";
import { drawerPage, useDrawerList } from "./use-drawer-list";

type View = "student" | "option";
type Row = { view: "student"; item: QuizStudent } | { view: "option"; item: QuizOptionResult };

/** A quiz's or poll's answers, by student or by option. */
export function QuizResultsDrawer({
  open,
  onOpenChange,
  classroomId,
  postId,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  classroomId: string;
  postId: string;
}) {
  const t = useTranslations("classPosts.quizResults");
  const [view, setView] = useState<View>("student");
  const reading = useOperation(getHomeworksStudentOptions, { alert: false });
  const list = useDrawerList<Row>(
    open,
    async (cursor) => {
      const payload = await readPayload(reading.mutateAsync, {
        classroomId,
        postId,
        pov: view,
        pagination: { numItems: 20, cursor },
      });
      if (payload === null) return null;
      const items: Row[] =
        view === "student"
          ? (payload.students ?? payload.submissions ?? []).map((item) => ({ view, item }))
          : (payload.options ?? []).map((item) => ({ view: "option", item }));
      return drawerPage(items, payload);
    },
    `${postId}:${view}`,
  );

  return (
    <DrawerFrame
      open={open}
      onOpenChange={onOpenChange}
      title={t("title")}
      emptyText={t("none")}
      {...list.frame}
      toolbar={
        <SegmentedControl
          aria-label={t("title")}
          value={view}
          onValueChange={setView}
          options={[
            { value: "student", label: t("byStudent") },
            { value: "option", label: t("byOption") },
          ]}
        />
      }
    >
      <ul className="grid gap-3">
        {list.items.map((row, index) =>
          row.view === "student" ? (
            <StudentLine key={row.item._id ?? index} student={row.item} />
          ) : (
            <OptionLine key={row.item._id} option={row.item} />
          ),
        )}
      </ul>
    </DrawerFrame>
  );
}

function StudentLine({ student }: { student: QuizStudent }) {
  const t = useTranslations("classPosts.quizResults");
  const person = student.student ?? student;
  return (
    <li className="flex items-start gap-3 rounded-md border p-3">
      <PersonAvatar person={person} className="size-8" />
      <div className="grid min-w-0 flex-1 gap-1">
        <span className="text-sm font-medium">{personName(person)}</span>
        <ul className="grid gap-0.5">
          {(student.options ?? []).map((option, index) => (
            <li key={option._id ?? index} className="flex items-center gap-1.5 text-sm">
              {option.isCorrect ? (
                <Check className="size-4 text-success" aria-label={t("rightAnswer")} />
              ) : (
                <X className="size-4 text-error" aria-label={t("wrongAnswer")} />
              )}
              <span>{option.title || "—"}</span>
            </li>
          ))}
        </ul>
      </div>
    </li>
  );
}

function OptionLine({ option }: { option: QuizOptionResult }) {
  const t = useTranslations("classPosts.quizResults");
  return (
    <li className="grid gap-2 rounded-md border p-3">
      <div className="flex items-center gap-2">
        <span className="flex-1 text-sm font-medium">{option.title}</span>
        {option.isCorrect ? <Badge variant="success">{t("correct")}</Badge> : null}
        {typeof option.count === "number" ? (
          <span className="text-xs text-muted-foreground">{t("students", { count: option.count })}</span>
        ) : null}
      </div>
      {option.description ? <p className="text-xs text-muted-foreground">{option.description}</p> : null}
      {(option.students ?? []).length > 0 ? (
        <ul className="flex flex-wrap gap-2">
          {(option.students ?? []).map((person, index) => (
            <li
              key={person._id ?? index}
              className="flex items-center gap-1.5 rounded-full bg-muted py-0.5 ps-0.5 pe-2 text-xs"
            >
              <PersonAvatar person={person} className="size-5" />
              {personName(person)}
            </li>
          ))}
        </ul>
      ) : null}
    </li>
  );
}
