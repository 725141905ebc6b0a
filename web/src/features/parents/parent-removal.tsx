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

/** Deleting a parent's account: the check goes first, and the button waits for its yes. */
export function useParentRemoval(onRemoved: () => void) {
  const t = useTranslations("parents");
  const deletion = useRemoval({
    useCheck: useCanDeleteSchoolUser,
    useAction: useDeleteSchoolUser,
    onRemoved,
  });
  return {
    remove: (parentId: string, person: RemovalPerson) =>
      deletion.open({ targetType: "parent", targetUserId: parentId }, person),
    dialog: (
      <ConfirmRemovalDialog
        {...deletion.dialog}
        title={t("deleteParent")}
        description={deletion.description(t("deleteDescription"))}
        confirmLabel={t("delete")}
        icon={Trash2}
        iconClassName="bg-error-soft text-error"
      />
    ),
  };
}
