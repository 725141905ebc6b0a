"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { useRouter } from "next/navigation";
import { useMemo, useState } from "react";
import { useForm } from "react-hook-form";
import type { CardRole } from "@/components/access-card";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { FormPageHeader } from "@/components/ui/form-page-header";
import { Stepper } from "@/components/ui/stepper";
import { alert } from "@/lib/alerts";
import { useUploadFiles } from "@/lib/uploads";
import { BasicStep, type SchoolTypeChoice } from "./basic-step";
import { DetailsStep } from "./details-step";
import {
  basicFields,
  defaultValues,
  identifierFields,
  kindOf,
  missingFields,
  type RegisteredUserType,
  type RegistrationValues,
  type RequiredField,
  registrationSchema,
} from "./registration-values";
import {
  type RegistrationWording,
  RegistrationWordingContext,
  useRegistrationTexts,
} from "./registration-wording";
import { SidePanel } from "./side-panel";
import { type AfterRegistration, useRegistration } from "./use-registration";

export type RegistrationFormProps = {
  /** Who is registered: the platform's user type and the role printed on the card. */
  userType: RegisteredUserType;
  cardRole: CardRole;
  /** The page's own words for the title, hints, badge and replies. */
  wording?: RegistrationWording;
  /** A branch's type: its label and choices, in the page's words. Only for `userType` "school". */
  schoolTypes?: SchoolTypeChoice;
};

const requiredLabel: Record<
  Exclude<RequiredField, "schoolType">,
  "firstName" | "lastName" | "password" | "gender" | "email" | "phone"
> = {
  name: "firstName",
  last: "lastName",
  password: "password",
  gender: "gender",
  email: "email",
  phoneNumber: "phone",
};

/** The one registration form: two steps, a side panel with preview and progress, three ways to register. */
export function RegistrationForm({ wording = {}, ...props }: RegistrationFormProps) {
  return (
    <RegistrationWordingContext.Provider value={wording}>
      <RegistrationFormBody {...props} />
    </RegistrationWordingContext.Provider>
  );
}

function RegistrationFormBody({ userType, cardRole, schoolTypes }: Omit<RegistrationFormProps, "wording">) {
  const t = useRegistrationTexts();
  const router = useRouter();
  const kind = kindOf(userType);
  const [step, setStep] = useState(0);
  const schema = useMemo(() => registrationSchema(undefined, kind), [kind]);
  const form = useForm<RegistrationValues>({
    resolver: zodResolver(schema),
    defaultValues: defaultValues(kind),
  });
  const values = form.watch();
  const missing = missingFields(values, kind);
  const labelOf = (field: RequiredField) =>
    field === "schoolType" ? (schoolTypes?.label ?? field) : t(requiredLabel[field]);

  function reset() {
    form.reset(defaultValues(kind));
    setStep(0);
  }

  const { register, pending } = useRegistration({
    userType,
    cardRole,
    onRegistered: (after) => (after === "close" ? router.back() : reset()),
  });

  const upload = useUploadFiles(2, {
    onSuccess: ([url]) => {
      if (url !== undefined) form.setValue("profilePicture", url, { shouldDirty: true });
    },
    onError: (error) => alert({ status: "error", message: error.message, position: "top-center" }),
  });

  const stepOneFields = () =>
    basicFields(kind).filter((field) => field !== "email" || !form.getValues("generateNewIdentifier"));

  async function registerAfterStepOne(after: AfterRegistration) {
    if (await form.trigger(stepOneFields())) register(form.getValues(), after);
  }

  async function next() {
    if (step === 0) {
      if (await form.trigger(stepOneFields())) setStep(1);
      return;
    }
    await form.handleSubmit((valid) => register(valid, "reset"))();
  }

  function switchIdentifier(on: boolean) {
    form.setValue("generateNewIdentifier", on);
    const fields = identifierFields(on);
    form.setValue("email", fields.email);
    form.setValue("verificationType", fields.verificationType);
    form.clearErrors("email");
  }

  const registerDisabled = pending || missing.length > 0;
  return (
    <div className="mx-auto grid w-full max-w-6xl gap-6 p-6">
      <FormPageHeader title={t("title")} description={t("subtitle")} back={t("back")} />
      <div className="grid gap-6 lg:grid-cols-[1fr_20rem]">
        <Card className="grid content-start gap-6 p-6">
          <Stepper
            aria-label={t("title")}
            current={step}
            steps={[{ label: t("basicInformation") }, { label: t("locationDetails") }]}
          />
          <form
            noValidate
            className="grid gap-6"
            onSubmit={(event) => {
              event.preventDefault();
              void next();
            }}
          >
            {step === 0 ? (
              <BasicStep form={form} kind={kind} schoolTypes={schoolTypes} />
            ) : (
              <DetailsStep form={form} kind={kind} />
            )}
            {missing.length > 0 && (
              <p role="status" className="text-sm text-warning">
                {t("missingFields")}: {missing.map(labelOf).join(", ")}
              </p>
            )}
            <div className="flex flex-wrap items-center justify-between gap-2 border-t pt-4">
              <div className="flex gap-2">
                <Button
                  type="button"
                  variant="outline"
                  onClick={() => (step === 1 ? setStep(0) : router.back())}
                >
                  {t("back")}
                </Button>
                <Button type="submit" disabled={pending}>
                  {step === 0 ? t("continue") : pending ? t("submitting") : t("confirm")}
                </Button>
              </div>
              <div className="flex flex-wrap gap-2">
                <Button
                  type="button"
                  variant="secondary"
                  disabled={registerDisabled}
                  onClick={() => void registerAfterStepOne("close")}
                >
                  {pending ? t("submitting") : t("registerAndClose")}
                </Button>
                <Button
                  type="button"
                  variant="secondary"
                  disabled={registerDisabled}
                  onClick={() => void registerAfterStepOne("reset")}
                >
                  {pending ? t("submitting") : t("registerAndCreateNew")}
                </Button>
              </div>
            </div>
          </form>
        </Card>
        <SidePanel
          kind={kind}
          values={values}
          badge={t("badge")}
          uploading={upload.isPending}
          onPicture={(file) => upload.mutate(file)}
          onSwitch={switchIdentifier}
          onReset={reset}
        />
      </div>
    </div>
  );
}
