"use client";

import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { type ReactNode, useEffect, useState } from "react";
import { Spinner } from "@/components/ui/spinner";
import type { Locale } from "@/i18n/routing";
import { tokenStore } from "@/lib/storage";

/** The login page that returns to `path` once signed in. */
export function loginPathFor(locale: Locale, path: string): string {
  const back = path === "" || path === "/" ? `/${locale}/u/dashboard/` : path;
  return `/${locale}/login/?callback=${encodeURIComponent(back)}`;
}

/**
 * Shows the application pages only while a token is stored; otherwise replaces the page with the
 * login page, which brings the user back here. An expired token is found by the first 401 reply.
 */
export function AuthGuard({ locale, children }: { locale: Locale; children: ReactNode }) {
  const t = useTranslations("Login");
  const router = useRouter();
  // Both builds are static files with no server to look at the token before the page: each holds the
  // page until it has looked, so a visitor never sees application pages or sends their requests.
  const [signedIn, setSignedIn] = useState(false);
  useEffect(() => {
    if (tokenStore.get() !== null) {
      setSignedIn(true);
      return;
    }
    setSignedIn(false);
    router.replace(loginPathFor(locale, `${window.location.pathname}${window.location.search}`));
  }, [locale, router]);
  if (!signedIn) {
    return (
      <div className="flex min-h-svh items-center justify-center">
        <Spinner className="size-6 text-primary" label={t("guardLoading")} />
      </div>
    );
  }
  return children;
}
