"use client";

import { useTranslations } from "next-intl";
import { useCallback } from "react";
import type { UpdateText } from "./update-texts";

/** Turns an update text into what the page shows in its language. */
export function useUpdateText(): (text: UpdateText) => string {
  const t = useTranslations("appUpdate");
  return useCallback(
    (text: UpdateText) => {
      if ("text" in text) return text.text;
      if (text.key === "updateTo") return t("updateTo", { version: text.version });
      return t(text.key);
    },
    [t],
  );
}
