"use client";

import { useTranslations } from "next-intl";
import { type RemovalPerson, useAccountDeletion } from "@/components/list";

/** Deleting a branch: the check goes first, and the red button waits for its yes. */
export function useBranchRemoval(onRemoved: () => void) {
  const t = useTranslations("schools");
  const deletion = useAccountDeletion(onRemoved, {
    title: t("deleteBranch"),
    description: t("deleteDescription"),
    confirm: t("delete"),
  });
  return {
    remove: (branchId: string, person: RemovalPerson) =>
      deletion.open({ targetType: "school", targetUserId: branchId }, person),
    dialog: deletion.dialog,
  };
}
