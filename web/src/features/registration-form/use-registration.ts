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
import { useOperation } from "@/lib/request";
import { type RegisteredUserType, type RegistrationValues, registrationBody } from "./registration-values";
import { useRegistrationTexts } from "./registration-wording";

export type AfterRegistration = "reset" | "close";

/**
 * Sends the registration and tells the user: a notification with "Show Card" on success (even when
 * the QR image cannot be made, so nobody registers the person twice), a warning otherwise.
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

  function register(values: RegistrationValues, after: AfterRegistration) {
    const body = registrationBody(values, userType);
    mutation.mutate(body, {
      onSuccess: async ({ succeeded, reply }) => {
        if (!succeeded) {
          alert({
            status: "warning",
            message: reply?.message || t("creationFailed"),
            position: "top-center",
          });
          return;
        }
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
    });
  }

  return { register, pending: mutation.isPending };
}
