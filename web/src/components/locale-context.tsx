"use client";

import { useRouter } from "next/navigation";
import { createContext, type ReactNode, useCallback, useContext, useMemo } from "react";
import type { AppLocale } from "@/lib/app-config";
import { pathInLocale } from "./language-selector-path";

export type LocaleContextValue = {
  locale: AppLocale;
  /** Shows the same page, with its query, in another language. */
  setLocale: (locale: AppLocale) => void;
};

const LocaleContext = createContext<LocaleContextValue | null>(null);

export function LocaleContextProvider({ locale, children }: { locale: AppLocale; children: ReactNode }) {
  const router = useRouter();
  const setLocale = useCallback(
    (next: AppLocale) => {
      if (next === locale) return;
      const { pathname, search, hash } = window.location;
      router.push(pathInLocale(`${pathname}${search}${hash}`, next));
    },
    [locale, router],
  );
  const value = useMemo(() => ({ locale, setLocale }), [locale, setLocale]);
  return <LocaleContext.Provider value={value}>{children}</LocaleContext.Provider>;
}

export function useLocaleContext(): LocaleContextValue {
  const context = useContext(LocaleContext);
  if (!context) throw new Error("useLocaleContext must be used within LocaleContextProvider");
  return context;
}
