"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useState } from "react";
import { Controller, useForm } from "react-hook-form";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { PasswordInput } from "@/components/ui/password-input";
import { alert } from "@/lib/alerts";
import { defaultErrorText, loadPage } from "@/lib/request";
import { storeSignIn } from "./account-actions";
import { AuthFrame, AuthHeading } from "./auth-frame";
import { loginStep } from "./login-reply";
import { useLogin } from "./operations";
import { type LoginValues, loginSchema } from "./validation";

const verificationDelay = 1_000;

export function LoginPage() {
  const t = useTranslations("Login");
  const locale = useLocale();
  const [leaving, setLeaving] = useState(false);
  const schema = useMemo(() => loginSchema((key) => t(`errors.${key}`)), [t]);
  const form = useForm<LoginValues>({
    resolver: zodResolver(schema),
    defaultValues: { identifier: "", password: "", keepMeLoggedIn: false },
  });
  const login = useLogin({
    options: { locale },
    alert: false,
    onReply: ({ response }) => {
      const step = loginStep(response, {
        locale,
        callback: new URLSearchParams(window.location.search).get("callback"),
        origin: window.location.origin === "null" ? window.location.href : window.location.origin,
        successText: t("loginSuccessful"),
        failureText: defaultErrorText,
      });
      if (step.kind === "signed-in" && !storeSignIn(step.account, step.token)) {
        alert({ status: "error", message: defaultErrorText, position: "top-center" });
        return;
      }
      alert({ ...step.toast, position: "top-center" });
      if (step.kind === "signed-in") {
        setLeaving(true);
        loadPage(step.destination);
      } else if (step.kind === "verify") {
        setLeaving(true);
        window.setTimeout(() => loadPage(step.destination), verificationDelay);
      }
    },
  });
  const busy = login.isPending || leaving;
  const { errors } = form.formState;

  return (
    <AuthFrame>
      <AuthHeading title={t("heading")} />
      <form noValidate className="grid gap-4" onSubmit={form.handleSubmit((values) => login.mutate(values))}>
        <Field label={t("identifier")} error={errors.identifier?.message}>
          <Input
            autoComplete="username"
            placeholder={t("identifierPlaceholder")}
            disabled={busy}
            {...form.register("identifier")}
          />
        </Field>
        <Field label={t("password")} error={errors.password?.message}>
          <PasswordInput
            showLabel={t("showPassword")}
            hideLabel={t("hidePassword")}
            disabled={busy}
            {...form.register("password")}
          />
        </Field>
        <div className="flex items-center justify-between gap-4">
          <div className="flex items-center gap-2">
            <Controller
              control={form.control}
              name="keepMeLoggedIn"
              render={({ field }) => (
                <Checkbox
                  id="keep-me-logged-in"
                  checked={field.value}
                  onCheckedChange={(checked) => field.onChange(checked === true)}
                  disabled={busy}
                />
              )}
            />
            <Label htmlFor="keep-me-logged-in" className="font-normal">
              {t("keepMeLoggedIn")}
            </Label>
          </div>
          <Link
            href={`/${locale}/reset-password/`}
            className="text-sm font-medium text-primary hover:underline"
          >
            {t("forgotPassword")}
          </Link>
        </div>
        <Button type="submit" className="w-full" disabled={busy}>
          {busy ? t("loading") : t("submit")}
        </Button>
      </form>
      <p className="mt-6 text-center text-sm">
        <Link href={`/${locale}/register/`} className="font-medium text-primary hover:underline">
          {t("noAccount")}
        </Link>
      </p>
    </AuthFrame>
  );
}
