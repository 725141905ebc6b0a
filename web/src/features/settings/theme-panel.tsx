"use client";

import { Check } from "lucide-react";
import { useTranslations } from "next-intl";
import {
  type ColourName,
  type FontName,
  type RadiusName,
  themeColours,
  themeFonts,
  themeRadii,
} from "@/components/theme-preferences";
import { useThemePreferences } from "@/components/theme-preferences-provider";
import { Button } from "@/components/ui/button";
import { cn } from "@/lib/class-names";
import { SettingsCard } from "./settings-card";

const colours: ColourName[] = [
  "kelto",
  "sky",
  "blue",
  "purple",
  "green",
  "orange",
  "red",
  "pink",
  "teal",
  "yellow",
];
const fonts: { name: FontName; label: string }[] = [
  { name: "inter", label: "Inter" },
  { name: "geist", label: "Geist" },
  { name: "cairo", label: "Cairo" },
  { name: "asar", label: "Asar" },
];
const radii: { name: RadiusName; key: "small" | "medium" | "large" }[] = [
  { name: "sm", key: "small" },
  { name: "md", key: "medium" },
  { name: "lg", key: "large" },
];

const choiceClasses = (chosen: boolean) =>
  cn(
    "flex min-w-20 flex-col items-center gap-1 rounded-md border px-3 py-2 text-sm outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring",
    chosen && "border-primary bg-primary-soft text-primary",
  );

/** Accent colour, font and corner radius; each choice applies and is kept at once. */
export function ThemePanel() {
  const t = useTranslations("settings");
  const { preferences, updatePreference, resetPreferences } = useThemePreferences();

  return (
    <SettingsCard
      title={t("themeOptions")}
      description={t("themeOptionsDescription")}
      actions={
        <Button variant="outline" onClick={resetPreferences}>
          {t("resetToDefaults")}
        </Button>
      }
    >
      <section className="grid gap-3">
        <div>
          <h3 className="text-sm font-medium">{t("accentColor")}</h3>
          <p className="text-sm text-muted-foreground">{t("accentColorDescription")}</p>
        </div>
        <div className="flex flex-wrap gap-3">
          {colours.map((colour) => {
            const chosen = preferences.color === colour;
            return (
              <button
                key={colour}
                type="button"
                aria-label={t(`color_${colour}`)}
                aria-pressed={chosen}
                onClick={() => updatePreference("color", colour)}
                className={cn(
                  "flex size-9 items-center justify-center rounded-full text-white outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2",
                  chosen && "ring-2 ring-foreground ring-offset-2 ring-offset-background",
                )}
                style={{ backgroundColor: themeColours[colour].swatch }}
              >
                {chosen ? <Check className="size-4" aria-hidden /> : null}
              </button>
            );
          })}
        </div>
      </section>
      <section className="grid gap-3">
        <div>
          <h3 className="text-sm font-medium">{t("font")}</h3>
          <p className="text-sm text-muted-foreground">{t("fontDescription")}</p>
        </div>
        <div className="flex flex-wrap gap-2">
          {fonts.map(({ name, label }) => (
            <button
              key={name}
              type="button"
              aria-pressed={preferences.font === name}
              onClick={() => updatePreference("font", name)}
              className={choiceClasses(preferences.font === name)}
            >
              <span className="text-xl" style={{ fontFamily: themeFonts[name] }} aria-hidden>
                Aa
              </span>
              {label}
            </button>
          ))}
        </div>
      </section>
      <section className="grid gap-3">
        <div>
          <h3 className="text-sm font-medium">{t("cornerRadius")}</h3>
          <p className="text-sm text-muted-foreground">{t("cornerRadiusDescription")}</p>
        </div>
        <div className="flex flex-wrap gap-2">
          {radii.map(({ name, key }) => (
            <button
              key={name}
              type="button"
              aria-pressed={preferences.radius === name}
              onClick={() => updatePreference("radius", name)}
              className={choiceClasses(preferences.radius === name)}
            >
              <span
                className="size-6 border-2 border-current"
                style={{ borderRadius: themeRadii[name] }}
                aria-hidden
              />
              {t(key)}
            </button>
          ))}
        </div>
      </section>
    </SettingsCard>
  );
}
