"use client";

import { Check, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { cn } from "@/lib/class-names";
import { passwordRules, passwordStrength } from "./validation";

const levelColours = ["bg-border", "bg-error", "bg-warning", "bg-success"] as const;

/** The strength bar and the rules a registration password is measured against, ticked as it is typed. */
export function PasswordChecklist({ password }: { password: string }) {
  const t = useTranslations("Register");
  const level = passwordStrength(password);
  return (
    <div className="grid gap-2">
      {/* The checklist below says the same in words; the bar is for the eye. */}
      <div aria-hidden data-level={level} className="grid grid-cols-3 gap-1.5">
        {[1, 2, 3].map((step) => (
          <span
            key={step}
            className={cn(
              "h-1.5 rounded-full transition-colors",
              step <= level ? levelColours[level] : "bg-border",
            )}
          />
        ))}
      </div>
      <p className="text-xs font-medium text-muted-foreground">{t("passwordMustContain")}</p>
      <ul className="grid gap-1 text-xs">
        {(Object.keys(passwordRules) as (keyof typeof passwordRules)[]).map((rule) => {
          const met = passwordRules[rule](password);
          const Icon = met ? Check : X;
          return (
            <li
              key={rule}
              data-met={met}
              className={cn("flex items-center gap-1.5", met ? "text-success" : "text-muted-foreground")}
            >
              <Icon className="size-3.5" aria-hidden />
              {t(`passwordRules.${rule}`)}
            </li>
          );
        })}
      </ul>
    </div>
  );
}
