"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { type Resolver, useForm } from "react-hook-form";
import { Button } from "@/components/ui/button";
import { Stepper } from "@/components/ui/stepper";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { loadPage } from "@/lib/request";
import { AuthFrame, AuthHeading } from "./auth-frame";
import { useRegister } from "./operations";
import { registrationBody } from "./registration-body";
import { AccountStepFields, SchoolStepFields } from "./registration-fields";
import { RegistrationSidePanel } from "./registration-side-panel";
import {
  accountStepSchema,
  emptyRegistration,
  type RegistrationError,
  type RegistrationValues,
  registrationUserTypes,
  schoolStepSchema,
} from "./validation";
import { verificationPath } from "./verification-link";

const verificationDelay = 1_000;

export function RegisterPage() {
  const t = useTranslations("Register");
  const locale = useLocale();
  const [step, setStep] = useState(0);
  const [leaving, setLeaving] = useState(false);
  const currentStep = useRef(0);
  currentStep.current = step;

  const resolver = useMemo(() => {
    const say = (key: RegistrationError) => t(`errors.${key}`);
    // Each step checks only its own fields; `raw` keeps the other step's values in the form.
    const account = zodResolver(accountStepSchema(say), undefined, { raw: true });
    const school = zodResolver(schoolStepSchema(say), undefined, { raw: true });
    const byStep: Resolver<RegistrationValues> = (values, context, options) => {
      const chosen = currentStep.current === 0 ? account : school;
      return (chosen as unknown as Resolver<RegistrationValues>)(values, context, options);
    };
    return byStep;
  }, [t]);
  const form = useForm<RegistrationValues>({ defaultValues: emptyRegistration, resolver });
  const userType = form.watch("userType");
  const isSchool = userType === "school";

  const register = useRegister({
    options: { locale },
    alert: { successText: t("successFallback") },
    onReply: ({ reply, succeeded }) => {
      const payload = reply?.payload;
      if (!succeeded && (payload === undefined || payload.isIdentifierVerified === true)) return;
      setLeaving(true);
      const method = form.getValues("method");
      window.setTimeout(() => loadPage(verificationPath(locale, payload, method)), verificationDelay);
    },
  });
  const busy = register.isPending || leaving;

  function chooseType(value: string) {
    const chosen = registrationUserTypes.find((type) => type === value);
    if (chosen === undefined) return;
    form.setValue("userType", chosen);
    form.clearErrors();
    setStep(0);
  }

  async function goToStep(target: number) {
    if (target === step) return;
    if (target === 0) {
      setStep(0);
      return;
    }
    if (await form.trigger()) setStep(1);
  }

  const submit = form.handleSubmit(() => {
    if (isSchool && step === 0) {
      setStep(1);
      return;
    }
    const body = registrationBody(form.getValues());
    if (body !== null) register.mutate(body);
  });

  const stepButton = (index: number, label: string) => (
    <button
      type="button"
      className="rounded-sm outline-none hover:underline focus-visible:ring-2 focus-visible:ring-ring"
      onClick={() => void goToStep(index)}
      disabled={busy}
    >
      {label}
    </button>
  );

  return (
    <AuthFrame aside={<RegistrationSidePanel />} className="max-w-2xl">
      <AuthHeading title={t("heading")} description={t("subheading")} />
      <Tabs value={userType} onValueChange={chooseType}>
        <TabsList className="w-full">
          {registrationUserTypes.map((type) => (
            <TabsTrigger key={type} value={type} disabled={busy}>
              {t(`userTypes.${type}`)}
            </TabsTrigger>
          ))}
        </TabsList>
        <TabsContent value={userType}>
          <form noValidate className="grid gap-5" onSubmit={submit}>
            {isSchool && (
              <Stepper
                aria-label={t("heading")}
                current={step}
                steps={[
                  { label: stepButton(0, t("steps.account")) },
                  { label: stepButton(1, t("steps.contact")) },
                ]}
              />
            )}
            {step === 0 || !isSchool ? (
              <AccountStepFields form={form} disabled={busy} />
            ) : (
              <SchoolStepFields form={form} disabled={busy} />
            )}
            <div className="flex gap-3">
              {isSchool && step === 1 && (
                <Button type="button" variant="outline" onClick={() => setStep(0)} disabled={busy}>
                  {t("previous")}
                </Button>
              )}
              <Button type="submit" className="flex-1" disabled={busy}>
                {busy ? t("loading") : isSchool && step === 0 ? t("next") : t("submit")}
              </Button>
            </div>
          </form>
        </TabsContent>
      </Tabs>
      <p className="mt-6 text-center text-sm">
        <Link href={`/${locale}/login/`} className="font-medium text-primary hover:underline">
          {t("haveAccount")}
        </Link>
      </p>
    </AuthFrame>
  );
}
