"use client";

import { type SchoolType, schoolTypes } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { RegistrationForm } from "@/features/registration-form";
import { schoolTypeKey } from "./branch-types";

/** The form's order of the school types: private first, then public, as schools are most often opened. */
const formOrder: readonly SchoolType[] = [
  "private",
  "public",
  "language",
  "university",
  "private-university",
  "formation",
  "support",
  "preschool",
];

/** Branch creation: the registration form for a school account of its own type, whose card says "SCHOOL". */
export function BranchRegistration() {
  const t = useTranslations("createSchool");
  const options = formOrder
    .filter((type) => (schoolTypes as readonly string[]).includes(type))
    .map((value) => ({ value, label: t(`types.${schoolTypeKey(value) ?? "private"}`) }));
  return (
    <RegistrationForm
      userType="school"
      cardRole="school"
      schoolTypes={{ label: t("schoolType"), options }}
      wording={{
        title: t("title"),
        subtitle: t("subtitle"),
        firstName: t("schoolName"),
        email: t("email"),
        verificationEmail: t("verificationEmail"),
        verificationPhone: t("verificationPhone"),
        locationDetails: t("locationDetails"),
        personalDetails: t("locationDetails"),
        personalDetailsHint: t("locationDetailsHint"),
        bio: t("description"),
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
