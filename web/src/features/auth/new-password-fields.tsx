import type { UseFormRegisterReturn } from "react-hook-form";
import { Field } from "@/components/ui/field";
import { PasswordInput } from "@/components/ui/password-input";

type PasswordEntry = { label: string; error: string | undefined; input: UseFormRegisterReturn };

/** A new password and its confirmation, as registration and the password reset ask for them. */
export function NewPasswordFields({
  password,
  confirmation,
  showLabel,
  hideLabel,
  disabled,
  className,
}: {
  password: PasswordEntry;
  confirmation: PasswordEntry;
  showLabel: string;
  hideLabel: string;
  disabled: boolean;
  className?: string;
}) {
  return (
    <div className={className}>
      {[password, confirmation].map((entry) => (
        <Field key={entry.input.name} label={entry.label} error={entry.error}>
          <PasswordInput
            autoComplete="new-password"
            showLabel={showLabel}
            hideLabel={hideLabel}
            disabled={disabled}
            {...entry.input}
          />
        </Field>
      ))}
    </div>
  );
}
