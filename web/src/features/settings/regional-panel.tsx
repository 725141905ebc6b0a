"use client";

import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { useLocaleContext } from "@/components/locale-context";
import { Button } from "@/components/ui/button";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { alert } from "@/lib/alerts";
import { AppConfig, type AppLocale, isAppLocale } from "@/lib/app-config";
import {
  dateFormats,
  defaultRegional,
  type RegionalPreferences,
  readRegional,
  storeRegional,
  timeFormats,
  timezones,
} from "./regional";
import { SettingRow, SettingsCard } from "./settings-card";

const languageNames: Record<AppLocale, string> = { en: "English (US)", fr: "Français", ar: "العربية" };

/** Language, time zone and formats of this computer. */
export function RegionalPanel() {
  const t = useTranslations("settings");
  const { locale, setLocale } = useLocaleContext();
  const [applied, setApplied] = useState<RegionalPreferences>(() => defaultRegional(locale));
  const [edited, setEdited] = useState<RegionalPreferences>(applied);
  const id = useId();

  // Storage exists only in the window, not while the pages are built: read it after mount.
  useEffect(() => {
    const stored = readRegional(locale);
    setApplied(stored);
    setEdited(stored);
  }, [locale]);

  const selects: {
    key: keyof RegionalPreferences;
    title: string;
    optional?: boolean;
    choices: readonly { value: string; label: string }[];
  }[] = [
    {
      key: "language",
      title: t("language"),
      choices: AppConfig.locales.map((value) => ({ value, label: languageNames[value] })),
    },
    {
      key: "timezone",
      title: t("timezone"),
      choices: timezones.map((value) => ({ value, label: t(`timezones.${value}`) })),
    },
    {
      key: "timeFormat",
      title: t("timeFormat"),
      optional: true,
      choices: timeFormats.map((value) => ({ value, label: t(`timeFormats.${value}`) })),
    },
    {
      key: "dateFormat",
      title: t("dateFormat"),
      optional: true,
      choices: dateFormats.map((value) => ({ value, label: t(`dateFormats.${value}`) })),
    },
  ];

  function apply() {
    storeRegional(edited);
    setApplied(edited);
    alert({ status: "success", message: t("settingsSaved"), position: "top-center" });
    if (edited.language !== locale && isAppLocale(edited.language)) setLocale(edited.language);
  }

  function discard() {
    setEdited(applied);
    alert({ status: "information", message: t("changesDiscarded"), position: "top-center" });
  }

  return (
    <SettingsCard
      title={t("regionalPreferences")}
      description={t("regionalPreferencesDescription")}
      actions={
        <>
          <Button variant="outline" onClick={discard}>
            {t("discard")}
          </Button>
          <Button onClick={apply}>{t("applyChanges")}</Button>
        </>
      }
    >
      {selects.map(({ key, title, optional, choices }) => (
        <SettingRow
          key={key}
          htmlFor={`${id}-${key}`}
          title={optional ? `${title} ${t("optional")}` : title}
          control={
            <Select value={edited[key]} onValueChange={(value) => setEdited({ ...edited, [key]: value })}>
              <SelectTrigger id={`${id}-${key}`} className="w-full sm:w-96">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {choices.map((choice) => (
                  <SelectItem key={choice.value} value={choice.value}>
                    {choice.label}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          }
        />
      ))}
    </SettingsCard>
  );
}
