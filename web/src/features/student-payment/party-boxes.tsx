"use client";

import type { PaymentItem, PaymentStudent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { SearchBox, type SearchOption } from "./search-box";
import type { SearchState } from "./use-party-search";

type Translate = ReturnType<typeof useTranslations<"studentPayment">>;

export function studentLabel(student: PaymentStudent, t: Translate): string {
  const name = [student.name, student.last].filter((part) => part.trim() !== "").join(" ");
  return student.isConnected === true ? `${name} (${t("enrolled")})` : name;
}

const levels = ["primaire", "cem", "lycee", "university", "general"] as const;

function levelLabel(level: string | null | undefined, t: Translate): string | undefined {
  if (level === null || level === undefined || level === "") return undefined;
  return (levels as readonly string[]).includes(level)
    ? t(`level.${level as (typeof levels)[number]}`)
    : level;
}

/** The title and level, and on the modes form the teacher in brackets. */
export function classLabel(item: PaymentItem, withTeacher: boolean, t: Translate): string {
  const parts = [item.title, levelLabel(item.level, t)].filter((part) => part !== undefined && part !== "");
  const teacher = item.teacher ? `${item.teacher.name} ${item.teacher.last}`.trim() : "";
  return withTeacher && teacher !== "" ? `${parts.join(" · ")} (${teacher})` : parts.join(" · ");
}

function searchStatus<Result>(
  search: SearchState<Result>,
  shortest: number,
  t: Translate,
): string | undefined {
  if (search.searching) return t("searching");
  if (search.text.trim().length <= shortest) return t("typeToSearch", { count: shortest + 1 });
  return search.results.length === 0 ? t("noResults") : undefined;
}

export type StudentBoxProps = {
  search: SearchState<PaymentStudent>;
  /** The text must be longer than this before the box searches. */
  shortest: number;
  chosen: PaymentStudent | null;
  locked: boolean;
  onChoose: (student: PaymentStudent | null) => void;
};

export function StudentBox({ search, shortest, chosen, locked, onChoose }: StudentBoxProps) {
  const t = useTranslations("studentPayment");
  const options: SearchOption[] = search.results.map((student) => ({
    id: student._id,
    label: studentLabel(student, t),
  }));
  return (
    <SearchBox
      label={t("student")}
      placeholder={t("searchStudent")}
      chosen={chosen === null ? null : { id: chosen._id, label: studentLabel(chosen, t) }}
      text={search.text}
      onText={search.type}
      options={options}
      onPick={(id) => {
        const student = search.results.find((candidate) => candidate._id === id);
        if (student !== undefined) onChoose(student);
        search.reset();
      }}
      onClear={() => onChoose(null)}
      locked={locked}
      lockedLabel={t("locked")}
      clearLabel={t("clear")}
      status={searchStatus(search, shortest, t)}
    />
  );
}

export type ClassBoxProps = {
  search: SearchState<PaymentItem>;
  chosen: PaymentItem | null;
  locked: boolean;
  itemType: "classroom" | "group";
  withTeacher: boolean;
  hasStudent: boolean;
  onChoose: (item: PaymentItem | null) => void;
};

export function ClassBox({
  search,
  chosen,
  locked,
  itemType,
  withTeacher,
  hasStudent,
  onChoose,
}: ClassBoxProps) {
  const t = useTranslations("studentPayment");
  const enrolledBadge = (item: PaymentItem) =>
    item.relation ? (
      <Badge variant="secondary" className="shrink-0">
        {t("enrolled")}
      </Badge>
    ) : undefined;
  const options: SearchOption[] = search.results.map((item) => ({
    id: item._id,
    label: classLabel(item, withTeacher, t),
    badge: enrolledBadge(item),
  }));
  const status = !hasStudent
    ? t("chooseStudentFirst")
    : search.searching
      ? t("searching")
      : search.results.length === 0
        ? search.text.trim().length <= 3
          ? t("typeToSearch", { count: 4 })
          : t("noResults")
        : undefined;
  return (
    <SearchBox
      label={itemType === "group" ? t("group") : t("class")}
      placeholder={
        hasStudent ? (itemType === "group" ? t("searchGroup") : t("searchClass")) : t("chooseStudentFirst")
      }
      chosen={
        chosen === null
          ? null
          : { id: chosen._id, label: classLabel(chosen, withTeacher, t), badge: enrolledBadge(chosen) }
      }
      text={search.text}
      onText={search.type}
      options={options}
      onPick={(id) => {
        const item = search.results.find((candidate) => candidate._id === id);
        if (item !== undefined) onChoose(item);
        search.reset();
      }}
      onClear={() => onChoose(null)}
      locked={locked}
      lockedLabel={t("locked")}
      clearLabel={t("clear")}
      disabled={!hasStudent}
      status={status}
    />
  );
}
