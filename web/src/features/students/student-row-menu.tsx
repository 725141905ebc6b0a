"use client";

import {
  CreditCard,
  Fingerprint,
  HandCoins,
  MessageSquare,
  Trash2,
  UserMinus,
  UserRound,
  UsersRound,
} from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";
import type { StudentRow } from "./student-row";

export interface StudentRowActions {
  viewProfile(student: StudentRow): void;
  /** Absent where the page offers no card preview. */
  previewCard?: (student: StudentRow) => void;
  /** Absent where the page offers no fingerprint enrolment. */
  saveFingerprint?: (student: StudentRow) => void;
  addPayment(student: StudentRow): void;
  linkToParent(student: StudentRow): void;
  contact(student: StudentRow): void;
  remove(student: StudentRow): void;
  fire(student: StudentRow): void;
}

/** The unit a student leaves the school through: their group, else their first class. */
export function removalUnitOf(student: StudentRow): { groupId: string } | { classroomId: string } | null {
  if (student.group) return { groupId: student.group._id };
  const first = student.classrooms?.[0];
  return first === undefined ? null : { classroomId: first._id };
}

/** The menu at the end of a student's row. */
export function StudentRowMenu({
  student,
  enrolsInstead,
  deletable = true,
  actions: actionsRef,
}: {
  student: StudentRow;
  /** Public schools enrol a student where others take a payment. */
  enrolsInstead: boolean;
  /** Whether "Delete Student" is offered for this student. */
  deletable?: boolean;
  /** Read when an item is chosen, so a menu built earlier calls the page's current actions. */
  actions: RefObject<StudentRowActions>;
}) {
  const t = useTranslations("sudents");
  const fullName = `${student.name} ${student.last}`.trim();
  const { previewCard, saveFingerprint } = actionsRef.current;
  const actions = { ...actionsRef.current };
  return (
    <RowMenu
      label={t("actionsFor", { name: fullName })}
      sections={[
        [{ label: t("viewProfile"), icon: UserRound, onSelect: () => actions.viewProfile(student) }],
        [
          previewCard !== undefined && {
            label: t("generateNewCard"),
            icon: CreditCard,
            onSelect: () => previewCard(student),
          },
          saveFingerprint !== undefined && {
            label: t("saveFingerprint"),
            icon: Fingerprint,
            onSelect: () => saveFingerprint(student),
          },
          {
            label: t(enrolsInstead ? "enrollStudent" : "addPayment"),
            icon: HandCoins,
            onSelect: () => actions.addPayment(student),
          },
          { label: t("linkToParent"), icon: UsersRound, onSelect: () => actions.linkToParent(student) },
          { label: t("contact"), icon: MessageSquare, onSelect: () => actions.contact(student) },
        ],
        [
          deletable && {
            label: t("deleteStudent"),
            icon: Trash2,
            onSelect: () => actions.remove(student),
            tone: "destructive",
          },
          {
            label: t("fireStudent"),
            icon: UserMinus,
            onSelect: () => actions.fire(student),
            tone: "warning",
            // A student in no class or group has no unit to be removed from.
            disabled: removalUnitOf(student) === null,
          },
        ],
      ]}
    />
  );
}
