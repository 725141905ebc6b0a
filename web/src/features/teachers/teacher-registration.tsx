"use client";

import { useTranslations } from "next-intl";
import { RegistrationForm } from "@/features/registration-form";

/** Teacher creation: the one registration form, for a teacher, in the teachers' own words. */
export function TeacherRegistration() {
  const t = useTranslations("createTeacher");
  return (
    <RegistrationForm
      userType="teacher"
      cardRole="teacher"
      wording={{
        title: t("title"),
        subtitle: t("subtitle"),
        generateIdentifierHint: t("generateIdentifierHint"),
        basicInfoHint: t("basicInfoHint"),
        profilePictureHint: t("profilePictureHint"),
        badge: t("badge"),
        studentCreated: t("created"),
        createdMessage: t("createdMessage"),
        creationFailed: t("creationFailed"),
      }}
    />
  );
}
