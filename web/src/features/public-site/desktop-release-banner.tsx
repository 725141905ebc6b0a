"use client";

import { Download, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Button } from "@/components/ui/button";
import { AppConfig, desktopBuild } from "@/lib/app-config";
import { localStore } from "@/lib/storage/local-store";
import { storageKeys } from "@/lib/storage/storage-keys";
import { ExternalLink } from "./site-link";

const dismissedKey = `${storageKeys.desktopReleaseDismissed}${AppConfig.version}`;

/** Whether the announcement of this version is still to show; a storage that cannot be read shows it. */
export function releaseBannerShown(isDesktopBuild: boolean, stored: string | null): boolean {
  return !isDesktopBuild && stored !== "1";
}

/** On the web, announces each new desktop version once, until it is dismissed. */
export function DesktopReleaseBanner() {
  const t = useTranslations("desktopRelease");
  const [shown, setShown] = useState(false);

  useEffect(() => setShown(releaseBannerShown(desktopBuild, localStore.get(dismissedKey))), []);

  if (!shown) return null;
  return (
    <aside className="mx-auto mt-4 flex max-w-6xl flex-wrap items-center gap-3 rounded-lg border bg-primary-soft px-4 py-3 text-sm">
      <div className="grid min-w-0 flex-1 gap-1">
        <p className="font-semibold">{t("title", { version: AppConfig.version })}</p>
        <p className="text-muted-foreground">{t("text")}</p>
      </div>
      <Button asChild size="sm" variant="outline">
        <ExternalLink href={AppConfig.desktopDownloads.mac}>
          <Download aria-hidden />
          {t("downloadMac")}
        </ExternalLink>
      </Button>
      <Button asChild size="sm" variant="outline">
        <ExternalLink href={AppConfig.desktopDownloads.windows}>
          <Download aria-hidden />
          {t("downloadWindows")}
        </ExternalLink>
      </Button>
      <Button
        size="icon"
        variant="ghost"
        aria-label={t("dismiss")}
        onClick={() => {
          localStore.set(dismissedKey, "1");
          setShown(false);
        }}
      >
        <X aria-hidden />
      </Button>
    </aside>
  );
}
