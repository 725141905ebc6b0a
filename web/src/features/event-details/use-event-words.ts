"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useMemo } from "react";
import en from "../../../messages/en/calendar.json";
import { chipFallback, chipTitle, eventKind, normaliseWord, secondLabel } from "./event-kind";

type SubTypeKey = keyof typeof en.eventSubTypes;
type TypeKey = keyof typeof en.eventTypes;

const subTypeKeys = new Set(Object.keys(en.eventSubTypes));
const typeKeys = new Set(["session", "mark", "payment", "semester", "homework", "canteen"]);

const isSubTypeKey = (word: string): word is SubTypeKey => subTypeKeys.has(word);

/** The words an event is shown with, in the page's language; unknown words show as they came. */
export function useEventWords() {
  const t = useTranslations("calendar");
  return useMemo(() => {
    const subTypeLabel = (word: string) => {
      const key = normaliseWord(word);
      return isSubTypeKey(key) ? t(`eventSubTypes.${key}`) : word;
    };
    const typeLabel = (type: string) => {
      const key = type === "cantine" ? "canteen" : type;
      return typeKeys.has(key) ? t(`eventTypes.${key as TypeKey}`) : type;
    };
    const chipText = (event: CalendarEvent) =>
      chipTitle(event) ?? t(`eventTypes.${chipFallback[eventKind(event)]}`);
    const secondText = (event: CalendarEvent) => {
      const label = secondLabel(event);
      return "subType" in label ? subTypeLabel(label.subType) : t(`kindWords.${label.word}`);
    };
    return { subTypeLabel, typeLabel, chipText, secondText };
  }, [t]);
}
