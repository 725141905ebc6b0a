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
const mealKeys = new Set(Object.keys(en.canteenTypes));
const isMealKey = (word: string): word is keyof typeof en.canteenTypes => mealKeys.has(word);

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
    const mealLabel = (word: string) => {
      const key = normaliseWord(word);
      return isMealKey(key) ? t(`canteenTypes.${key}`) : word;
    };
    const secondText = (event: CalendarEvent) => {
      const label = secondLabel(event);
      if (!("subType" in label)) return t(`kindWords.${label.word}`);
      return eventKind(event) === "canteen" ? mealLabel(label.subType) : subTypeLabel(label.subType);
    };
    return { subTypeLabel, typeLabel, chipText, secondText };
  }, [t]);
}
