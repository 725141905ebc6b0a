"use client";

import type { SchoolType } from "@kelto/contract";
import type { ReactNode } from "react";
import { Controller, type UseFormReturn } from "react-hook-form";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { generatePassword, generateSchoolPassword } from "./password";
import { PasswordField } from "./password-field";
import { passwordMinimum, type RegistrationKind, type RegistrationValues } from "./registration-values";
import { useRegistrationTexts } from "./registration-wording";

/** The school-type select of a branch, in the words of the page that registers it. */
export type SchoolTypeChoice = {
  label: string;
  options: readonly { value: SchoolType; label: string }[];
};

/** A label over a control; an invalid control is outlined in red and no message is shown. */
export function Labelled({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="grid gap-1.5">
      <Label htmlFor={id}>{label}</Label>
      {children}
    </div>
  );
}

export const invalidOutline = "aria-invalid:border-red-500 aria-invalid:ring-red-500/20";

export function BasicStep({
  form,
  kind,
  schoolTypes,
}: {
  form: UseFormReturn<RegistrationValues>;
  kind: RegistrationKind;
  schoolTypes?: SchoolTypeChoice | undefined;
}) {
  const t = useRegistrationTexts();
  const person = kind === "person";
  const { register, control, formState, watch, setValue, getValues } = form;
  const errors = formState.errors;
  const switchOn = watch("generateNewIdentifier");
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      <Labelled id="name" label={t("firstName")}>
        <Input
          id="name"
          autoComplete="given-name"
          aria-invalid={errors.name ? true : undefined}
          className={invalidOutline}
          {...register("name")}
        />
      </Labelled>
      {person ? (
        <Labelled id="last" label={t("lastName")}>
          <Input
            id="last"
            autoComplete="family-name"
            aria-invalid={errors.last ? true : undefined}
            className={invalidOutline}
            {...register("last")}
          />
        </Labelled>
      ) : (
        <Labelled id="schoolType" label={schoolTypes?.label ?? ""}>
          <Controller
            control={control}
            name="schoolType"
            render={({ field, fieldState }) => (
              <Select value={field.value} onValueChange={field.onChange}>
                <SelectTrigger
                  id="schoolType"
                  onBlur={field.onBlur}
                  aria-invalid={fieldState.invalid ? true : undefined}
                  className={invalidOutline}
                >
                  <SelectValue />
                </SelectTrigger>
                <SelectContent>
                  {schoolTypes?.options.map((option) => (
                    <SelectItem key={option.value} value={option.value}>
                      {option.label}
                    </SelectItem>
                  ))}
                </SelectContent>
              </Select>
            )}
          />
        </Labelled>
      )}
      <Labelled id="phoneNumber" label={t("phone")}>
        <Input
          id="phoneNumber"
          type="tel"
          dir="ltr"
          placeholder={t("phonePlaceholder")}
          aria-invalid={errors.phoneNumber ? true : undefined}
          className={invalidOutline}
          {...register("phoneNumber")}
        />
      </Labelled>
      {!switchOn && (
        <Labelled id="email" label={t("email")}>
          <Input
            id="email"
            type="email"
            dir="ltr"
            aria-invalid={errors.email ? true : undefined}
            className={invalidOutline}
            {...register("email")}
          />
        </Labelled>
      )}
      {person && (
        <Labelled id="gender" label={t("gender")}>
          <Controller
            control={control}
            name="gender"
            render={({ field, fieldState }) => (
              <Select value={field.value} onValueChange={field.onChange}>
                <SelectTrigger
                  id="gender"
                  onBlur={field.onBlur}
                  aria-invalid={fieldState.invalid ? true : undefined}
                  className={invalidOutline}
                >
                  <SelectValue placeholder={t("selectGender")} />
                </SelectTrigger>
                <SelectContent>
                  <SelectItem value="male">{t("male")}</SelectItem>
                  <SelectItem value="female">{t("female")}</SelectItem>
                </SelectContent>
              </Select>
            )}
          />
        </Labelled>
      )}
      <Labelled id="password" label={t("password")}>
        <Controller
          control={control}
          name="password"
          render={({ field, fieldState }) => (
            <PasswordField
              id="password"
              name={field.name}
              value={field.value}
              onChange={field.onChange}
              onBlur={field.onBlur}
              aria-invalid={fieldState.invalid ? true : undefined}
              className={invalidOutline}
              onGenerate={() =>
                setValue(
                  "password",
                  person
                    ? generatePassword(getValues("name"), getValues("last"), passwordMinimum)
                    : generateSchoolPassword(getValues("name"), passwordMinimum),
                  {
                    shouldDirty: true,
                    shouldValidate: formState.isSubmitted,
                  },
                )
              }
            />
          )}
        />
      </Labelled>
      {!switchOn && (
        <Labelled id="verificationType" label={t("verificationType")}>
          <Controller
            control={control}
            name="verificationType"
            render={({ field }) => (
              <Select value={field.value} onValueChange={field.onChange}>
                <SelectTrigger id="verificationType" onBlur={field.onBlur}>
                  <SelectValue />
                </SelectTrigger>
                <SelectContent>
                  <SelectItem value="email">{t("verificationEmail")}</SelectItem>
                  <SelectItem value="phone">{t("verificationPhone")}</SelectItem>
                </SelectContent>
              </Select>
            )}
          />
          <p className="text-xs text-muted-foreground">{t("verificationHint")}</p>
        </Labelled>
      )}
    </div>
  );
}
