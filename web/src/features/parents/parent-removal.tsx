"use client";

import { useTranslations } from "next-intl";
import { type RemovalPerson, useAccountDeletion } from "@/components/list";

/** Deleting a parent's account: the check goes first, and the button waits for its yes. */
export function useParentRemoval(onRemoved: () => void) {
  const t = useTranslations("parents");
  const deletion = useAccountDeletion(onRemoved, {
    title: t("deleteParent"),
    description: t("deleteDescription"),
    confirm: t("delete"),
  });
  return {
    remove: (parentId: string, person: RemovalPerson) =>
      deletion.open({ targetType: "parent", targetUserId: parentId }, person),
    dialog: deletion.dialog,
  };
}
