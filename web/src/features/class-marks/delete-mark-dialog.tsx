"use client";

import { deleteMark } from "@kelto/contract";
import { useTranslations } from "next-intl";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Button } from "@/components/ui/button";
import { useOperation } from "@/lib/request";

/** Asks before a mark goes; a failure keeps the question open. */
export function DeleteMarkDialog({
  markId,
  onOpenChange,
  onDeleted,
}: {
  markId: string | null;
  onOpenChange: (open: boolean) => void;
  onDeleted: () => void;
}) {
  const t = useTranslations("classMarks");
  const deleting = useOperation(deleteMark, { alert: { successText: t("markDeleted") } });
  return (
    <AlertDialog open={markId !== null} onOpenChange={onOpenChange}>
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>{t("deleteMark")}</AlertDialogTitle>
          <AlertDialogDescription>{t("deleteMarkDescription")}</AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel>{t("cancel")}</AlertDialogCancel>
          <Button
            variant="destructive"
            disabled={deleting.isPending}
            onClick={() => {
              if (markId === null) return;
              deleting.mutate(
                { markId },
                {
                  onSuccess: ({ succeeded }) => {
                    if (!succeeded) return;
                    onOpenChange(false);
                    onDeleted();
                  },
                },
              );
            }}
          >
            {deleting.isPending ? t("loading") : t("confirm")}
          </Button>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
