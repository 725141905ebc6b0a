"use client";

import { Controller, type UseFormReturn } from "react-hook-form";
import { Input } from "@/components/ui/input";
import { Textarea } from "@/components/ui/textarea";
import { LocationField } from "@/features/auth";
import { cn } from "@/lib/class-names";
import { invalidOutline, Labelled } from "./basic-step";
import { descriptionLimit, type RegistrationKind, type RegistrationValues } from "./registration-values";
import { useRegistrationTexts } from "./registration-wording";

export function DetailsStep({
  form,
  kind,
}: {
  form: UseFormReturn<RegistrationValues>;
  kind: RegistrationKind;
}) {
  const t = useRegistrationTexts();
  const { register, control, watch, formState } = form;
  const location = watch("location");
  const description = watch("description");
  const birth = watch("DOB");
  const dobError = formState.errors.DOB?.message;
  // An empty date is only outlined, like the other required fields; a wrong age says why.
  const ageMessage = dobError === "ageTooLow" || dobError === "ageTooHigh" ? dobError : undefined;
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      <div className="sm:col-span-2">
        <Labelled id="location" label={t("searchLocation")}>
          <Controller
            control={control}
            name="location"
            render={({ field }) => (
              <LocationField
                id="location"
                placeholder={t("searchPlaceholder")}
                value={field.value}
                onChange={field.onChange}
                onBlur={field.onBlur}
              />
            )}
          />
        </Labelled>
      </div>
      <Labelled id="wilaya" label={t("wilaya")}>
        <Input id="wilaya" readOnly value={location.wilaya} placeholder={t("selectWilaya")} />
      </Labelled>
      <Labelled id="commune" label={t("commune")}>
        <Input id="commune" readOnly value={location.commune} placeholder={t("selectCommune")} />
      </Labelled>
      {kind === "person" && (
        <Labelled id="DOB" label={t("dateOfBirth")}>
          <Input
            id="DOB"
            type="date"
            aria-invalid={formState.errors.DOB ? true : undefined}
            // An empty date box still shows a date as its hint: dim it so it does not look filled.
            className={cn(invalidOutline, birth === "" && "text-muted-foreground")}
            {...register("DOB")}
          />
          {ageMessage ? (
            <p role="alert" className="text-xs text-error">
              {t(ageMessage)}
            </p>
          ) : null}
        </Labelled>
      )}
      <div className="sm:col-span-2">
        <Labelled id="description" label={t("bio")}>
          <Textarea
            id="description"
            rows={3}
            maxLength={descriptionLimit}
            placeholder={t("bioPlaceholder")}
            aria-invalid={formState.errors.description ? true : undefined}
            className={invalidOutline}
            {...register("description")}
          />
          <p className="text-end text-xs tabular-nums text-muted-foreground">
            {description.length}/{descriptionLimit}
          </p>
        </Labelled>
      </div>
    </div>
  );
}
