"use client";

import { useTranslations } from "next-intl";
import { useAccountDeletion, useCanFireStudent, useFireStudent, useSchoolLeaving } from "@/components/list";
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
  const firing = useSchoolLeaving(
    { useCheck: useCanFireStudent, useAction: useFireStudent, onRemoved },
    { title: t("fireStudent"), description: t("fireDescription"), confirm: t("fire") },
  );

  const dialogs = (
    <>
      {deletion.dialog}
      {firing.dialog}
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
