"use client";

import { Wand2 } from "lucide-react";
import type { ComponentProps } from "react";
import { Button } from "@/components/ui/button";
import { PasswordInput } from "@/components/ui/password-input";
import { cn } from "@/lib/class-names";
import { passwordStrength } from "./password";
import { useRegistrationTexts } from "./registration-wording";

const barColour = { red: "bg-red-500", orange: "bg-orange-500", green: "bg-green-600" } as const;

export type PasswordFieldProps = Omit<ComponentProps<"input">, "type" | "value"> & {
  value: string;
  onGenerate: () => void;
};

/** The password box with its eye, the generate button and the strength bar. */
export function PasswordField({ value, onGenerate, className, ...props }: PasswordFieldProps) {
  const t = useRegistrationTexts();
  const strength = passwordStrength(value);
  return (
    <div className="grid gap-1.5">
      <div className="flex gap-2">
        <PasswordInput
          autoComplete="new-password"
          minLength={8}
          showLabel={t("showPassword")}
          hideLabel={t("hidePassword")}
          value={value}
          className={cn("flex-1", className)}
          {...props}
        />
        <Button
          type="button"
          variant="outline"
          size="icon"
          onClick={onGenerate}
          aria-label={t("generatePassword")}
        >
          <Wand2 aria-hidden />
        </Button>
      </div>
      <div className="flex items-center gap-2 text-xs text-muted-foreground">
        {/* biome-ignore lint/a11y/useSemanticElements: a <meter> cannot take the level's colour in every web view */}
        <div
          className="h-1.5 flex-1 overflow-hidden rounded-full bg-muted"
          role="meter"
          aria-label={t("passwordStrength")}
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={strength.percent}
          aria-valuetext={t(strength.level)}
        >
          <div
            className={cn("h-full rounded-full transition-[inline-size]", barColour[strength.colour])}
            style={{ inlineSize: `${strength.percent}%` }}
          />
        </div>
        <span className="w-20 text-end">{t(strength.level)}</span>
      </div>
    </div>
  );
}
