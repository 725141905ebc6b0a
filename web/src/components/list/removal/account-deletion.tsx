"use client";

import { Trash2, TriangleAlert } from "lucide-react";
import { ConfirmRemovalDialog } from "../confirm-removal-dialog";
import { useCanDeleteSchoolUser, useDeleteSchoolUser } from "./removal-operations";
import { useRemoval } from "./use-removal";

type RemovalConfig<Body> = Parameters<typeof useRemoval<Body>>[0];

export interface DeletionWording {
  title: string;
  /** Shown when the check gives no reason of its own. */
  description: string;
  confirm: string;
}

/**
 * Deleting an account from a list or a profile: the check goes first, and the red button waits for
 * its yes. Each page says whose account it is (the body it opens with) and how the dialog reads.
 */
export function useAccountDeletion(onRemoved: () => void, wording: DeletionWording) {
  const deletion = useRemoval({
    useCheck: useCanDeleteSchoolUser,
    useAction: useDeleteSchoolUser,
    onRemoved,
  });
  return {
    open: deletion.open,
    dialog: (
      <ConfirmRemovalDialog
        {...deletion.dialog}
        title={wording.title}
        description={deletion.description(wording.description)}
        confirmLabel={wording.confirm}
        icon={Trash2}
        iconClassName="bg-error-soft text-error"
      />
    ),
  };
}

/**
 * Removing a person from the school while their account stays: the check goes first, and the amber
 * button waits for its yes. The page gives the check and the action of the person's kind.
 */
export function useSchoolLeaving<Body>(config: RemovalConfig<Body>, wording: DeletionWording) {
  const leaving = useRemoval(config);
  return {
    open: leaving.open,
    dialog: (
      <ConfirmRemovalDialog
        {...leaving.dialog}
        title={wording.title}
        description={leaving.description(wording.description)}
        confirmLabel={wording.confirm}
        confirmVariant="default"
        confirmClassName="bg-warning text-white hover:bg-warning/90"
        icon={TriangleAlert}
        iconClassName="bg-warning-soft text-warning"
      />
    ),
  };
}
