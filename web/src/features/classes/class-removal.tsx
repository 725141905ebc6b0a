"use client";

import { deleteClassroom, deleteGroup } from "@kelto/contract";
import { Trash2 } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { ConfirmRemovalDialog } from "@/components/list";
import { useOperation } from "@/lib/request";
import type { UnitKind } from "./class-form";
import type { ClassRow } from "./use-classes-list";

/** Deleting a class or group after a confirmation; a failed delete keeps the dialog open. */
export function useClassRemoval(kind: UnitKind, onRemoved: () => void) {
  const t = useTranslations("classes.removal");
  const [target, setTarget] = useState<ClassRow | null>(null);
  const success = { alert: { successText: t("deleted"), position: "top-center" as const } };
  const after = {
    onSuccess: () => {
      setTarget(null);
      onRemoved();
    },
  };
  const classroom = useOperation(deleteClassroom, { ...success, actions: after });
  const group = useOperation(deleteGroup, { ...success, actions: after });
  const pending = classroom.isPending || group.isPending;

  const dialog = (
    <ConfirmRemovalDialog
      open={target !== null}
      onOpenChange={(open) => {
        if (!open && !pending) setTarget(null);
      }}
      title={kind === "group" ? t("deleteGroup") : t("deleteClassroom")}
      description={kind === "group" ? t("groupText") : t("classroomText")}
      confirmLabel={t("delete")}
      icon={Trash2}
      iconClassName="bg-error-soft text-error"
      person={target === null ? null : { name: target.title, picture: target.frontPicture ?? null }}
      pending={pending}
      disabled={target === null}
      onConfirm={() => {
        if (target === null) return;
        if (kind === "group") group.mutate({ groupId: target._id });
        else classroom.mutate({ classroomId: target._id });
      }}
    />
  );
  return { remove: setTarget, dialog };
}
