"use client";

import {
  CreditCard,
  Ellipsis,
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
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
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

/** The menu at the end of a student's row. Its clicks never reach the row. */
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
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("actionsFor", { name: fullName })}
          onClick={(event) => event.stopPropagation()}
        >
          <Ellipsis aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" onClick={(event) => event.stopPropagation()}>
        <DropdownMenuItem onSelect={() => actions.viewProfile(student)}>
          <UserRound aria-hidden />
          {t("viewProfile")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        {previewCard ? (
          <DropdownMenuItem onSelect={() => previewCard(student)}>
            <CreditCard aria-hidden />
            {t("generateNewCard")}
          </DropdownMenuItem>
        ) : null}
        {saveFingerprint ? (
          <DropdownMenuItem onSelect={() => saveFingerprint(student)}>
            <Fingerprint aria-hidden />
            {t("saveFingerprint")}
          </DropdownMenuItem>
        ) : null}
        <DropdownMenuItem onSelect={() => actions.addPayment(student)}>
          <HandCoins aria-hidden />
          {t(enrolsInstead ? "enrollStudent" : "addPayment")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={() => actions.linkToParent(student)}>
          <UsersRound aria-hidden />
          {t("linkToParent")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={() => actions.contact(student)}>
          <MessageSquare aria-hidden />
          {t("contact")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        {deletable ? (
          <DropdownMenuItem variant="destructive" onSelect={() => actions.remove(student)}>
            <Trash2 aria-hidden />
            {t("deleteStudent")}
          </DropdownMenuItem>
        ) : null}
        {/* A student in no class or group has no unit to be removed from. */}
        <DropdownMenuItem
          className="text-warning focus:bg-warning-soft [&_svg]:text-warning!"
          disabled={removalUnitOf(student) === null}
          onSelect={() => actions.fire(student)}
        >
          <UserMinus aria-hidden />
          {t("fireStudent")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
