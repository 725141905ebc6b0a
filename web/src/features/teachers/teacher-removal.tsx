"use client";

import { TriangleAlert } from "lucide-react";
import { useTranslations } from "next-intl";
import {
  ConfirmRemovalDialog,
  useAccountDeletion,
  useCanFireTeacher,
  useFireTeacher,
  useRemoval,
} from "@/components/list";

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
  const firing = useRemoval({ useCheck: useCanFireTeacher, useAction: useFireTeacher, onRemoved });
  const personOf = (teacher: RemovableTeacher) => ({
    name: teacher.name,
    last: teacher.last,
    picture: teacher.profilePicture ?? undefined,
  });

  const dialogs = (
    <>
      {deletion.dialog}
      <ConfirmRemovalDialog
        {...firing.dialog}
        title={t("removal.fireTitle")}
        description={firing.description(fireDefault ?? t("removal.fireDescription"))}
        confirmLabel={t("removal.fire")}
        confirmVariant="default"
        confirmClassName="bg-warning text-white hover:bg-warning/90"
        icon={TriangleAlert}
        iconClassName="bg-warning-soft text-warning"
      />
    </>
  );

  return {
    remove: (teacher: RemovableTeacher) =>
      deletion.open({ targetType: "teacher", targetUserId: teacher._id }, personOf(teacher)),
    fire: (teacher: RemovableTeacher) => firing.open({ teacherId: teacher._id }, personOf(teacher)),
    dialogs,
  };
}
