"use client";

import { classroomRegistration } from "@kelto/contract";
import { useLocale } from "next-intl";
import {
  type CardRole,
  type CardUser,
  printCard,
  qrImage,
  qrPayload,
  showAccessCard,
} from "@/components/access-card";
import { showNotification } from "@/components/ui/notification-host";
import { alert } from "@/lib/alerts";
import { reportFailureAs, useOperation, useRetryKey } from "@/lib/request";
import { type RegisteredUserType, type RegistrationValues, registrationBody } from "./registration-values";
import { useRegistrationTexts } from "./registration-wording";

export type AfterRegistration = "reset" | "close";

/**
 * Sends the registration and tells the user: a notification with "Show Card" on success (even when
 * the QR image cannot be made, so nobody registers the person twice), a warning otherwise. The
 * same registration sent again after its answer was lost goes under the same retry key, so the
 * platform does not create the person twice.
 */
export function useRegistration({
  userType,
  cardRole,
  onRegistered,
}: {
  userType: RegisteredUserType;
  cardRole: CardRole;
  onRegistered: (after: AfterRegistration) => void;
}) {
  const t = useRegistrationTexts();
  const locale = useLocale();
  const mutation = useOperation(classroomRegistration, { options: { locale }, alert: false });
  const retryKey = useRetryKey();

  function register(values: RegistrationValues, after: AfterRegistration) {
    const body = registrationBody(values, userType);
    mutation.mutate(
      { ...body, requestId: retryKey.keyFor(body) },
      {
        onError: reportFailureAs(t("notSent")),
        onSuccess: async ({ succeeded, reply }) => {
          if (!succeeded) {
            alert({
              status: "warning",
              message: reply?.message || t("creationFailed"),
              position: "top-center",
            });
            return;
          }
          retryKey.forget();
          const created: CardUser = {
            name: body.userData.name,
            last: body.userData.last ?? "",
            email: reply?.payload?.generatedEmail ?? body.userData.email ?? "",
            phoneNumber: body.userData.phoneNumber,
            profilePicture: body.userData.profilePicture,
            cardKey: reply?.payload?.cardKey ?? "",
          };
          const image = await qrImage(qrPayload(String(created.cardKey))).catch(() => null);
          showNotification({
            title: t("studentCreated"),
            body: reply?.message || t("createdMessage"),
            action: {
              label: t("showCard"),
              onClick: () =>
                showAccessCard({
                  user: created,
                  qrImage: image,
                  role: cardRole,
                  texts: {
                    title: t("accessCard"),
                    scanForAccess: t("scanForAccess"),
                    generateNewCard: t("generateNewCard"),
                    printCard: t("printCard"),
                  },
                  // On the creation page both buttons print: the card is brand new.
                  onGenerateNewCard: () => void printCard(created, cardRole),
                }),
            },
          });
          onRegistered(after);
        },
      },
    );
  }

  return { register, pending: mutation.isPending };
}
