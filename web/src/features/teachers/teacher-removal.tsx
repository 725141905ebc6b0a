"use client";

import { useTranslations } from "next-intl";
import { useAccountDeletion, useCanFireTeacher, useFireTeacher, useSchoolLeaving } from "@/components/list";

export interface RemovableTeacher {
  _id: string;
  name: string;
  last: string;
  profilePicture?: string | null | undefined;
}

/**
 * Deleting a teacher's account and removing a teacher from the school: each checks first, and its
 * button waits for the check's yes. The profile words the fire confirmation its own way.
 */
export function useTeacherRemoval(onRemoved: () => void, fireDefault?: string) {
  const t = useTranslations("teachers");
  const deletion = useAccountDeletion(onRemoved, {
    title: t("removal.deleteTitle"),
    description: t("removal.deleteDescription"),
    confirm: t("removal.delete"),
  });
  const firing = useSchoolLeaving(
    { useCheck: useCanFireTeacher, useAction: useFireTeacher, onRemoved },
    {
      title: t("removal.fireTitle"),
      description: fireDefault ?? t("removal.fireDescription"),
      confirm: t("removal.fire"),
    },
  );
  const personOf = (teacher: RemovableTeacher) => ({
    name: teacher.name,
    last: teacher.last,
    picture: teacher.profilePicture ?? undefined,
  });

  const dialogs = (
    <>
      {deletion.dialog}
      {firing.dialog}
    </>
  );

  return {
    remove: (teacher: RemovableTeacher) =>
      deletion.open({ targetType: "teacher", targetUserId: teacher._id }, personOf(teacher)),
    fire: (teacher: RemovableTeacher) => firing.open({ teacherId: teacher._id }, personOf(teacher)),
    dialogs,
  };
}
