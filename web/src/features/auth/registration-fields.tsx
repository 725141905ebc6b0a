"use client";

import { useTranslations } from "next-intl";
import { useId } from "react";
import { Controller, type UseFormReturn } from "react-hook-form";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { registrationOrder, schoolTypeLabelKey } from "@/lib/school-config";
import { LocationField } from "./location-field";
import { NewPasswordFields } from "./new-password-fields";
import { PasswordChecklist } from "./password-checklist";
import { genders, type RegistrationValues, representativeRoles } from "./validation";
import { VerificationMethodChoice } from "./verification-method-choice";

type StepProps = { form: UseFormReturn<RegistrationValues>; disabled: boolean };

/** Who registers and how to reach them: the first (for most types the only) step. */
export function AccountStepFields({ form, disabled }: StepProps) {
  const t = useTranslations("Register");
  const types = useTranslations("schoolTypes");
  const { errors } = form.formState;
  const isSchool = form.watch("userType") === "school";
  const password = form.watch("password");
  // A Controller between a Field and its control drops the id the Field hands on.
  const ids = useId();
  return (
    <div className="grid gap-4">
      <Controller
        control={form.control}
        name="method"
        render={({ field }) => (
          <VerificationMethodChoice value={field.value} onChange={field.onChange} disabled={disabled} />
        )}
      />
      {isSchool ? (
        <Field label={t("schoolName")} error={errors.name?.message}>
          <Input autoComplete="organization" disabled={disabled} {...form.register("name")} />
        </Field>
      ) : (
        <div className="grid gap-4 sm:grid-cols-2">
          <Field label={t("name")} error={errors.name?.message}>
            <Input autoComplete="given-name" disabled={disabled} {...form.register("name")} />
          </Field>
          <Field label={t("lastName")} error={errors.last?.message}>
            <Input autoComplete="family-name" disabled={disabled} {...form.register("last")} />
          </Field>
        </div>
      )}
      <div className="grid gap-4 sm:grid-cols-2">
        <Field label={t("email")} error={errors.email?.message}>
          <Input
            type="email"
            autoComplete="email"
            dir="ltr"
            placeholder={t("emailPlaceholder")}
            disabled={disabled}
            {...form.register("email")}
          />
        </Field>
        <Field label={t("phoneNumber")} error={errors.phoneNumber?.message}>
          <Input
            type="tel"
            inputMode="numeric"
            autoComplete="tel"
            dir="ltr"
            placeholder={t("phonePlaceholder")}
            disabled={disabled}
            {...form.register("phoneNumber")}
          />
        </Field>
      </div>
      {!isSchool && (
        <div className="grid gap-4 sm:grid-cols-2">
          <Field id={`${ids}-gender`} label={t("gender")} error={errors.gender?.message}>
            <Controller
              control={form.control}
              name="gender"
              render={({ field }) => (
                <Select value={field.value} onValueChange={field.onChange} disabled={disabled}>
                  <SelectTrigger id={`${ids}-gender`} onBlur={field.onBlur}>
                    <SelectValue placeholder={t("genderPlaceholder")} />
                  </SelectTrigger>
                  <SelectContent>
                    {genders.map((gender) => (
                      <SelectItem key={gender} value={gender}>
                        {t(`genders.${gender}`)}
                      </SelectItem>
                    ))}
                  </SelectContent>
                </Select>
              )}
            />
          </Field>
          <Field label={t("dateOfBirth")} error={errors.dateOfBirth?.message}>
            <Input type="date" disabled={disabled} {...form.register("dateOfBirth")} />
          </Field>
        </div>
      )}
      <Field
        id={`${ids}-location`}
        label={t("location")}
        error={errors.location?.message ?? errors.location?.fullLocation?.message}
      >
        <Controller
          control={form.control}
          name="location"
          render={({ field }) => (
            <LocationField
              id={`${ids}-location`}
              value={field.value}
              onChange={field.onChange}
              onBlur={field.onBlur}
              disabled={disabled}
            />
          )}
        />
      </Field>
      {isSchool && (
        <Field id={`${ids}-schoolType`} label={t("schoolType")} error={errors.schoolType?.message}>
          <Controller
            control={form.control}
            name="schoolType"
            render={({ field }) => (
              <Select value={field.value} onValueChange={field.onChange} disabled={disabled}>
                <SelectTrigger id={`${ids}-schoolType`} onBlur={field.onBlur}>
                  <SelectValue placeholder={t("schoolTypePlaceholder")} />
                </SelectTrigger>
                <SelectContent>
                  {registrationOrder.map((type) => (
                    <SelectItem key={type} value={type}>
                      {types(`option.${schoolTypeLabelKey(type)}`)}
                    </SelectItem>
                  ))}
                </SelectContent>
              </Select>
            )}
          />
        </Field>
      )}
      <NewPasswordFields
        className="grid gap-4 sm:grid-cols-2"
        password={{ label: t("password"), error: errors.password?.message, input: form.register("password") }}
        confirmation={{
          label: t("confirmPassword"),
          error: errors.confirmPassword?.message,
          input: form.register("confirmPassword"),
        }}
        showLabel={t("showPassword")}
        hideLabel={t("hidePassword")}
        disabled={disabled}
      />
      <PasswordChecklist password={password} />
    </div>
  );
}

/** The school's second step: its representative and its size. */
export function SchoolStepFields({ form, disabled }: StepProps) {
  const t = useTranslations("Register");
  const { errors } = form.formState;
  const ids = useId();
  const count = (name: "approximateTeachers" | "approximateStudents" | "numberOfBranches") => (
    <Field label={t(name)} error={errors[name]?.message}>
      <Input
        type="number"
        inputMode="numeric"
        min={1}
        step={1}
        disabled={disabled}
        {...form.register(name)}
      />
    </Field>
  );
  return (
    <div className="grid gap-4">
      <div className="grid gap-4 sm:grid-cols-2">
        <Field label={t("representativeName")} error={errors.representativeName?.message}>
          <Input autoComplete="name" disabled={disabled} {...form.register("representativeName")} />
        </Field>
        <Field id={`${ids}-role`} label={t("role")} error={errors.role?.message}>
          <Controller
            control={form.control}
            name="role"
            render={({ field }) => (
              <Select value={field.value} onValueChange={field.onChange} disabled={disabled}>
                <SelectTrigger id={`${ids}-role`} onBlur={field.onBlur}>
                  <SelectValue placeholder={t("rolePlaceholder")} />
                </SelectTrigger>
                <SelectContent>
                  {representativeRoles.map((role) => (
                    <SelectItem key={role} value={role}>
                      {t(`roles.${role}`)}
                    </SelectItem>
                  ))}
                </SelectContent>
              </Select>
            )}
          />
        </Field>
      </div>
      {count("approximateTeachers")}
      <div className="grid gap-4 sm:grid-cols-2">
        {count("approximateStudents")}
        {count("numberOfBranches")}
      </div>
    </div>
  );
}
