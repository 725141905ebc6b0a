"use client";

import { CircleX, Download, RefreshCw } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId } from "react";
import { Button } from "@/components/ui/button";
import { Progress } from "@/components/ui/progress";
import { cn } from "@/lib/class-names";
import type { UpdateState } from "./update-session";
import { blockingScreen } from "./update-texts";
import { useUpdateText } from "./use-update-text";

/** Covers the whole window while a required update is not installed. */
export function UpdateScreen({
  state,
  desktop,
  onStart,
}: {
  state: UpdateState;
  desktop: boolean;
  onStart(): void;
}) {
  const t = useTranslations("appUpdate");
  const show = useUpdateText();
  const titleId = useId();
  const screen = blockingScreen(state, desktop);
  const BadgeIcon = screen.badge === "error" ? CircleX : Download;
  const ButtonIcon = screen.button?.icon === "download" ? Download : RefreshCw;

  return (
    <div
      role="alertdialog"
      aria-modal="true"
      aria-labelledby={titleId}
      className="fixed inset-0 z-[1000] flex items-center justify-center bg-background p-6"
    >
      <div className="flex w-full max-w-sm flex-col items-center gap-4 text-center">
        <span
          className={cn(
            "flex size-14 items-center justify-center rounded-full",
            screen.badge === "error" ? "bg-error-soft text-error" : "bg-primary-soft text-primary",
          )}
          data-badge={screen.badge}
        >
          <BadgeIcon className="size-7" aria-hidden />
        </span>
        <h1 id={titleId} className="text-xl font-semibold">
          {t("title")}
        </h1>
        <p className={cn("text-sm", screen.badge === "error" ? "text-error" : "text-muted-foreground")}>
          {show(screen.paragraph)}
        </p>
        {screen.progress ? (
          <div className="flex w-full flex-col gap-2">
            <Progress value={screen.progress.value} aria-label={t("progress")} />
            <p className="text-xs text-muted-foreground tabular-nums" aria-live="polite">
              {show(screen.progress.caption)}
            </p>
          </div>
        ) : null}
        {screen.button ? (
          <Button className="w-full" size="lg" onClick={onStart} autoFocus>
            <ButtonIcon aria-hidden />
            {show(screen.button.label)}
          </Button>
        ) : null}
      </div>
    </div>
  );
}
