"use client";

import { useTranslations } from "next-intl";
import type { SheetTexts } from "./sheet-document";

/** The printout's words, in the page's language. */
export function useSheetTexts(): SheetTexts {
  const t = useTranslations("classMarks");
  return {
    semester: t("semester"),
    students: t("students"),
    number: t("number"),
    student: t("student"),
    total: t("total"),
  };
}
