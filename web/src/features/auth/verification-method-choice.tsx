"use client";

import { Mail, MessageSquare } from "lucide-react";
import { useTranslations } from "next-intl";
import { RadioGroup } from "radix-ui";
import { Badge } from "@/components/ui/badge";
import { cn } from "@/lib/class-names";
import type { VerificationMethod } from "./validation";

const methods = [
  { value: "email", icon: Mail, title: "email", description: "emailDescription", speed: "emailSpeed" },
  { value: "sms", icon: MessageSquare, title: "sms", description: "smsDescription", speed: "smsSpeed" },
] as const;

/** The two cards that choose how the verification code is sent. */
export function VerificationMethodChoice({
  value,
  onChange,
  disabled,
}: {
  value: VerificationMethod;
  onChange: (method: VerificationMethod) => void;
  disabled?: boolean;
}) {
  const t = useTranslations("Register.methods");
  return (
    <RadioGroup.Root
      aria-label={t("label")}
      value={value}
      onValueChange={(chosen) => onChange(chosen === "sms" ? "sms" : "email")}
      disabled={disabled}
      // The group holds the form's hidden radio inputs, which sit one width before each card:
      // clipped here, they cannot widen a right-to-left page.
      className="relative -m-0.5 grid gap-3 overflow-hidden p-0.5 sm:grid-cols-2"
    >
      {methods.map((method) => (
        <RadioGroup.Item
          key={method.value}
          value={method.value}
          className={cn(
            "relative flex flex-col items-start gap-1.5 rounded-lg border bg-card p-3 text-start transition-colors outline-none",
            "hover:border-primary/60 focus-visible:ring-2 focus-visible:ring-ring disabled:opacity-50",
            "data-[state=checked]:border-primary data-[state=checked]:bg-primary-soft",
          )}
        >
          <span className="flex w-full items-center justify-between gap-2">
            <span className="flex items-center gap-2 text-sm font-medium">
              <method.icon className="size-4 text-primary" aria-hidden />
              {t(method.title)}
            </span>
            {method.value === "email" && <Badge>{t("recommended")}</Badge>}
          </span>
          <span className="text-xs text-muted-foreground">{t(method.description)}</span>
          <span className="text-xs font-medium text-muted-foreground">{t(method.speed)}</span>
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
