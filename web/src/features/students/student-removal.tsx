"use client";

import { TriangleAlert } from "lucide-react";
import { useTranslations } from "next-intl";
import {
  ConfirmRemovalDialog,
  useAccountDeletion,
  useCanFireStudent,
  useFireStudent,
  useRemoval,
} from "@/components/list";
import type { StudentRow } from "./student-row";
import { removalUnitOf } from "./student-row-menu";

const personOf = (student: StudentRow) => ({
  name: student.name,
  last: student.last,
  picture: student.profilePicture,
});

/**
 * Deleting a student's account and removing a student from the school: each checks first, and its
 * button waits for the check's yes.
 */
export function useStudentRemoval(onRemoved: () => void) {
  const t = useTranslations("sudents");
  const deletion = useAccountDeletion(onRemoved, {
    title: t("deleteStudent"),
    description: t("deleteDescription"),
    confirm: t("delete"),
  });
  const firing = useRemoval({ useCheck: useCanFireStudent, useAction: useFireStudent, onRemoved });

  const dialogs = (
    <>
      {deletion.dialog}
      <ConfirmRemovalDialog
        {...firing.dialog}
        title={t("fireStudent")}
        description={firing.description(t("fireDescription"))}
        confirmLabel={t("fire")}
        confirmVariant="default"
        confirmClassName="bg-warning text-white hover:bg-warning/90"
        icon={TriangleAlert}
        iconClassName="bg-warning-soft text-warning"
      />
    </>
  );

  return {
    remove: (student: StudentRow) =>
      deletion.open({ targetType: "student", targetUserId: student._id }, personOf(student)),
    fire: (student: StudentRow) => {
      const unit = removalUnitOf(student);
      if (unit !== null) firing.open({ studentId: student._id, ...unit }, personOf(student));
    },
    dialogs,
  };
}
