"use client";

import { createSchoolStaff } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { showNotification } from "@/components/ui/notification-host";
import { alert } from "@/lib/alerts";
import { useOperation } from "@/lib/request";
import { type StaffValues, staffBody } from "./staff-values";

export type AfterCreation = "close" | "reset";

/**
 * Sends the new member and tells the user. Only a success moves on (`onCreated`), so a refusal or a
 * lost connection leaves everything that was typed in place.
 */
export function useStaffCreation(onCreated: (after: AfterCreation) => void) {
  const t = useTranslations("createStaff");
  const creation = useOperation(createSchoolStaff, { alert: false });

  function create(values: StaffValues, after: AfterCreation) {
    creation.mutate(staffBody(values), {
      onSuccess: ({ reply, succeeded }) => {
        if (!succeeded) {
          alert({ status: "warning", message: reply.message || t("creationFailed"), position: "top-center" });
          return;
        }
        alert({ status: "success", message: reply.message || t("createdToast"), position: "top-center" });
        showNotification({ title: t("created"), body: reply.message || t("createdMessage") });
        onCreated(after);
      },
    });
  }

  return { create, pending: creation.isPending };
}
