"use client";

import { Eye, EyeOff } from "lucide-react";
import { type ComponentProps, useState } from "react";
import { cn } from "@/lib/class-names";
import { Input } from "./input";

export type PasswordInputProps = Omit<ComponentProps<"input">, "type"> & {
  /** Accessible names of the eye button, from the page's catalogue. */
  showLabel: string;
  hideLabel: string;
};

/** A password field with an eye button that shows or hides what was typed. */
export function PasswordInput({ className, showLabel, hideLabel, disabled, ...props }: PasswordInputProps) {
  const [visible, setVisible] = useState(false);
  const Icon = visible ? EyeOff : Eye;
  return (
    <div className="relative">
      <Input
        type={visible ? "text" : "password"}
        className={cn("pe-10", className)}
        disabled={disabled}
        autoComplete="current-password"
        {...props}
      />
      <button
        type="button"
        className="absolute inset-y-0 end-0 flex w-10 items-center justify-center rounded-e-md text-muted-foreground hover:text-foreground focus-visible:outline-2 focus-visible:outline-offset-[-2px] disabled:opacity-50"
        onClick={() => setVisible((shown) => !shown)}
        aria-label={visible ? hideLabel : showLabel}
        aria-pressed={visible}
        disabled={disabled}
      >
        <Icon className="size-4" aria-hidden />
      </button>
    </div>
  );
}
