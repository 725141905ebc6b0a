"use client";

import { useTranslations } from "next-intl";
import { createContext, useContext } from "react";
import type { Catalogue } from "@/i18n/catalogue";

type TextKey = keyof Catalogue["createUser"];

/** What a page registering a teacher, a parent or a branch words its own way; the rest is the form's own text. */
export type RegistrationWording = Partial<Record<TextKey, string>>;

export const RegistrationWordingContext = createContext<RegistrationWording>({});

/** The form's texts, with the page's wording in place of its own where the page gives one. */
export function useRegistrationTexts(): (key: TextKey) => string {
  const t = useTranslations("createUser");
  const wording: Partial<Record<TextKey, string>> = useContext(RegistrationWordingContext);
  return (key) => wording[key] ?? t(key);
}
