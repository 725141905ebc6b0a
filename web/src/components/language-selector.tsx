"use client";

import algeria from "circle-flags/flags/dz.svg";
import france from "circle-flags/flags/fr.svg";
import unitedStates from "circle-flags/flags/us.svg";
import { ChevronDown } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuRadioGroup,
  DropdownMenuRadioItem,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
import { AppConfig, isAppLocale } from "@/lib/app-config";
import { useLocaleContext } from "./locale-context";

const flags: Record<string, { src: string }> = { us: unitedStates, fr: france, dz: algeria };

function Flag({ code }: { code: string }) {
  const flag = flags[code];
  if (!flag) return null;
  // The export serves pictures as they are, so a plain image is all an optimiser would give.
  // biome-ignore lint/performance/noImgElement: see above
  return <img src={flag.src} alt="" width={20} height={20} className="size-5 shrink-0 rounded-full" />;
}

/** The language menu: a round flag and the language's name per locale; choosing one keeps the page. */
export function LanguageSelector({ showIndicator = true }: { showIndicator?: boolean }) {
  const t = useTranslations("locales");
  const { locale, setLocale } = useLocaleContext();
  const current = AppConfig.localesObject.find((entry) => entry.value === locale);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size={showIndicator ? "default" : "icon"}
          className={showIndicator ? "gap-2 px-2.5" : undefined}
          aria-label={`${t("language")}: ${t(locale)}`}
          data-slot="language-selector"
        >
          {current && <Flag code={current.flag} />}
          {showIndicator && (
            <>
              <span>{t(locale)}</span>
              <ChevronDown className="size-3.5 opacity-60" aria-hidden />
            </>
          )}
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="min-w-40">
        <DropdownMenuRadioGroup
          value={locale}
          onValueChange={(value) => {
            if (isAppLocale(value)) setLocale(value);
          }}
        >
          {AppConfig.localesObject.map((entry) => (
            <DropdownMenuRadioItem key={entry.value} value={entry.value} className="gap-2.5">
              <Flag code={entry.flag} />
              {t(entry.value)}
            </DropdownMenuRadioItem>
          ))}
        </DropdownMenuRadioGroup>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
