"use client";

import type { Post } from "@kelto/contract";
import { useFormatter, useTranslations } from "next-intl";
import { cn } from "@/lib/class-names";

/** A quiz's or poll's options as bars; before a choice is made, clicking one chooses it. */
export function PostOptions({ post, onChoose }: { post: Post; onChoose?: (optionId: string) => void }) {
  const t = useTranslations("classPosts");
  const format = useFormatter();
  const options = post.options ?? [];
  if (options.length === 0) return null;
  const chosen = post.hasSubmittedChoice ?? null;
  const open = chosen === null && onChoose !== undefined;
  return (
    <ul className="grid gap-2">
      {options.map((option) => {
        const percentage = Math.max(0, Math.min(100, option.percentage ?? 0));
        const isChosen = option._id === chosen;
        const body = (
          <>
            <span
              aria-hidden
              className="absolute inset-y-0 start-0 rounded-md bg-primary-soft transition-[width]"
              style={{ width: `${percentage}%` }}
            />
            <span className="relative flex items-start gap-2">
              <span
                aria-hidden
                className={cn(
                  "mt-0.5 size-3.5 shrink-0 border-2",
                  post.type === "poll" ? "rounded-full" : "rounded-[3px]",
                  isChosen ? "border-primary bg-primary" : "border-muted-foreground/50",
                )}
              />
              <span className="min-w-0 flex-1">
                <span className="block text-sm font-medium">
                  <bdi>{option.title}</bdi>
                </span>
                {option.description ? (
                  <span className="block text-xs text-muted-foreground">{option.description}</span>
                ) : null}
              </span>
              <span className="shrink-0 text-xs tabular-nums text-muted-foreground">
                {t("votes", { count: option.count ?? 0 })} ·{" "}
                {format.number(percentage / 100, { style: "percent" })}
              </span>
            </span>
          </>
        );
        const frame = cn(
          "relative block w-full overflow-hidden rounded-md border px-3 py-2 text-start",
          isChosen && "border-primary",
        );
        return (
          <li key={option._id}>
            {open ? (
              <button
                type="button"
                className={cn(
                  frame,
                  "hover:border-primary focus-visible:outline-2 focus-visible:outline-ring",
                )}
                onClick={() => onChoose?.(option._id)}
                aria-label={t("chooseOption", { title: option.title })}
              >
                {body}
              </button>
            ) : (
              <div className={frame} aria-current={isChosen ? "true" : undefined}>
                {body}
              </div>
            )}
          </li>
        );
      })}
    </ul>
  );
}
