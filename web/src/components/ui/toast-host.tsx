"use client";

import { useLocale } from "next-intl";
import { useTheme } from "next-themes";
import { useEffect } from "react";
import { Toaster } from "sonner";
import { textDirection } from "@/i18n/routing";
import { onAlert } from "@/lib/alerts";
import { showAlertToast } from "./alert-toast";

/** Shows the page's toasts; plain ones at the bottom right, alert toasts where they ask to be. */
export function ToastHost() {
  const { resolvedTheme } = useTheme();
  const locale = useLocale();
  useEffect(() => onAlert(showAlertToast), []);
  return (
    <Toaster
      position="bottom-right"
      theme={resolvedTheme === "dark" ? "dark" : "light"}
      dir={textDirection(locale)}
    />
  );
}
