"use client";

import { useTranslations } from "next-intl";
import { RegistrationForm } from "@/features/registration-form";

/** Parent creation: the registration form for a parent, whose card says "PARENT". */
export function ParentRegistration() {
  const t = useTranslations("createParent");
  return (
    <RegistrationForm
      userType="parent"
      cardRole="parent"
      wording={{
        title: t("title"),
        subtitle: t("subtitle"),
        email: t("email"),
        verificationEmail: t("verificationEmail"),
        verificationPhone: t("verificationPhone"),
        generateIdentifierHint: t("generateIdentifierHint"),
        badge: t("badge"),
        basicInfoHint: t("basicInfoHint"),
        profilePictureHint: t("profilePictureHint"),
        studentCreated: t("created"),
        createdMessage: t("createdMessage"),
        creationFailed: t("creationFailed"),
      }}
    />
  );
}
