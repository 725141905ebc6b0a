"use client";

import { Lock } from "lucide-react";
import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { useSensitiveAccess } from "@/components/list/sensitive-access";
import { maskedFigure } from "@/components/list/stat-value";

/** A sensitive value inside a list: the value itself, or a mask with a small lock while the PIN lock is closed. */
export function MaskedValue({ children, mask = maskedFigure }: { children: ReactNode; mask?: string }) {
  const t = useTranslations("pinProtection");
  const { hasPin, isUnlocked, requestUnlock } = useSensitiveAccess();
  if (!hasPin || isUnlocked) return <>{children}</>;
  return (
    <span className="inline-flex items-center gap-1.5 text-muted-foreground">
      <span dir="ltr">{mask}</span>
      <button
        type="button"
        title={t("clickToUnlock")}
        aria-label={t("clickToUnlock")}
        onClick={() => requestUnlock?.()}
        className="rounded-sm p-0.5 hover:text-foreground focus-visible:outline-2 focus-visible:outline-ring"
      >
        <Lock className="size-3.5" aria-hidden />
      </button>
    </span>
  );
}
