"use client";

import { Trash2 } from "lucide-react";
import { useTranslations } from "next-intl";
import {
  ConfirmRemovalDialog,
  type RemovalPerson,
  useCanDeleteSchoolUser,
  useDeleteSchoolUser,
  useRemoval,
} from "@/components/list";

/** Deleting a branch: the check goes first, and the red button waits for its yes. */
export function useBranchRemoval(onRemoved: () => void) {
  const t = useTranslations("schools");
  const deletion = useRemoval({
    useCheck: useCanDeleteSchoolUser,
    useAction: useDeleteSchoolUser,
    onRemoved,
  });
  return {
    remove: (branchId: string, person: RemovalPerson) =>
      deletion.open({ targetType: "school", targetUserId: branchId }, person),
    dialog: (
      <ConfirmRemovalDialog
        {...deletion.dialog}
        title={t("deleteBranch")}
        description={deletion.description(t("deleteDescription"))}
        confirmLabel={t("delete")}
        icon={Trash2}
        iconClassName="bg-error-soft text-error"
      />
    ),
  };
}
