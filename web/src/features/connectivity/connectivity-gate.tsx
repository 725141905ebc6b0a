"use client";

import { RefreshCw, WifiOff } from "lucide-react";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import {
  AlertDialog,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Button } from "@/components/ui/button";
import { desktopBuild } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { type DesktopBridge, getDesktopBridge } from "@/lib/desktop/bridge";

/**
 * Covers every page with a blocking dialog while the machine is offline. Nothing shows until a probe
 * or a status from the connectivity monitor says so.
 */
export function ConnectivityGate() {
  const t = useTranslations("connectivity");
  const [online, setOnline] = useState(true);
  const [checking, setChecking] = useState(false);
  const mounted = useRef(false);
  const source = useRef<DesktopBridge | null>(null);

  const check = useCallback(async () => {
    const target = source.current;
    if (!target) return;
    setChecking(true);
    try {
      const status = await target.probeNetwork();
      if (mounted.current) setOnline(status.online);
    } catch {
      // A failed probe says nothing about the network: the verdict stays as it was.
    } finally {
      if (mounted.current) setChecking(false);
    }
  }, []);

  useEffect(() => {
    if (!desktopBuild) return;
    mounted.current = true;
    const target = getDesktopBridge();
    source.current = target;
    void check();

    let unsubscribe: (() => void) | null = null;
    target
      .onNetworkStatus((status) => {
        if (mounted.current) setOnline(status.online);
      })
      .then(
        (end) => {
          // Registered after the gate went away: end it at once.
          if (mounted.current) unsubscribe = end;
          else end();
        },
        () => {
          // Without a subscription the probes on the window's events still keep the verdict.
        },
      );

    const onWindowChange = () => void check();
    window.addEventListener("online", onWindowChange);
    window.addEventListener("offline", onWindowChange);
    return () => {
      mounted.current = false;
      unsubscribe?.();
      window.removeEventListener("online", onWindowChange);
      window.removeEventListener("offline", onWindowChange);
    };
  }, [check]);

  if (!desktopBuild || online) return null;
  return (
    <AlertDialog open>
      <AlertDialogContent
        data-slot="connectivity-gate"
        className="z-[100] max-w-sm justify-items-center gap-3 p-8 text-center"
        overlayClassName="z-[100] bg-background/90 backdrop-blur-md"
        onEscapeKeyDown={(event) => event.preventDefault()}
      >
        <span className="mb-1 flex size-14 items-center justify-center rounded-full bg-error-soft text-error">
          <WifiOff className="size-6" aria-hidden />
        </span>
        <AlertDialogTitle className="text-lg">{t("offlineTitle")}</AlertDialogTitle>
        <AlertDialogDescription className="text-balance">{t("offlineDescription")}</AlertDialogDescription>
        <Button className="mt-3 w-full" onClick={() => void check()} disabled={checking}>
          <RefreshCw className={cn(checking && "animate-spin")} aria-hidden />
          {checking ? t("checking") : t("retry")}
        </Button>
      </AlertDialogContent>
    </AlertDialog>
  );
}
