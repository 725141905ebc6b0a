"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { MessageCircle, MessageSquare } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useMemo, useRef, useState } from "react";
import { Controller, useForm } from "react-hook-form";
import { VerificationIllustration } from "@/components/brand";
import { Button } from "@/components/ui/button";
import { DigitInput } from "@/components/ui/digit-input";
import { cn } from "@/lib/class-names";
import { AuthFrame } from "./auth-frame";
import { useSendOtp, useVerifyOtp } from "./operations";
import { useQueryParameters } from "./use-query-parameters";
import { verificationCodeSchema } from "./validation";

type PhoneMethod = "sms" | "whatsapp";
type Target = { type: "email" | "phone"; method: PhoneMethod | null };

/** Where the code goes when the page opens: e-mail, or the phone by the method chosen at registration. */
export function initialTarget(parameters: URLSearchParams): Target {
  const type = parameters.get("type") === "phone" ? "phone" : "email";
  const method = parameters.get("validationMethod") === "sms" ? "sms" : null;
  return { type, method: type === "phone" ? method : null };
}

export function AccountVerificationPage() {
  const t = useTranslations("account-verification");
  const locale = useLocale();
  const parameters = useQueryParameters();
  const account = useMemo(
    () => ({
      userId: parameters?.get("userId") ?? "",
      email: parameters?.get("email") ?? "",
      phone: parameters?.get("phone") ?? "",
    }),
    [parameters],
  );
  const [target, setTarget] = useState<Target | null>(null);
  useEffect(() => {
    if (parameters !== null) setTarget(initialTarget(parameters));
  }, [parameters]);

  const sendOtp = useSendOtp({ options: { locale } });
  const verifyOtp = useVerifyOtp({ options: { locale } });

  // A code is sent when the page opens and whenever the type changes: at once for e-mail, and for a
  // phone only once a method is known. Choosing a method alone sends nothing.
  const sentFor = useRef<Target["type"] | null>(null);
  useEffect(() => {
    if (target === null || account.userId === "" || sentFor.current === target.type) return;
    sentFor.current = target.type;
    if (target.type === "email") sendOtp.mutate({ userId: account.userId, sendWhere: "email" });
    else if (target.method !== null) sendOtp.mutate({ userId: account.userId, sendWhere: target.method });
  }, [target, account.userId, sendOtp.mutate]);

  const schema = useMemo(() => verificationCodeSchema((key) => t(`errors.${key}`)), [t]);
  const form = useForm<{ code: string }>({ resolver: zodResolver(schema), defaultValues: { code: "" } });

  const type = target?.type ?? "email";
  const method = target?.method ?? null;
  const sending = sendOtp.isPending;

  function switchType() {
    setTarget({ type: type === "email" ? "phone" : "email", method: null });
  }

  const methodButton = (value: PhoneMethod, label: string, Icon: typeof MessageSquare) => (
    <Button
      type="button"
      variant="outline"
      aria-pressed={method === value}
      className={cn(
        "flex-1",
        method === value && "border-primary bg-primary-soft text-primary hover:bg-primary-soft",
      )}
      disabled={sending}
      onClick={() => setTarget({ type: "phone", method: value })}
    >
      <Icon aria-hidden />
      {label}
    </Button>
  );

  return (
    <AuthFrame>
      <VerificationIllustration className="mx-auto mb-6 max-w-48" />
      <div className="mb-6 grid gap-1.5 text-center">
        <h1 className="text-2xl font-semibold tracking-tight">{t("heading")}</h1>
        <p className="text-sm text-muted-foreground">
          {t("sentTo")}{" "}
          <span className="font-medium text-foreground" dir="ltr">
            {type === "email" ? account.email : account.phone}
          </span>
        </p>
      </div>
      {type === "phone" && (
        <div className="mb-6 grid gap-3">
          <div className="flex flex-wrap gap-3">
            {methodButton("sms", t("sendSms"), MessageSquare)}
            {methodButton("whatsapp", t("sendWhatsapp"), MessageCircle)}
          </div>
          <Button
            type="button"
            variant="secondary"
            disabled={sending || method === null || account.userId === ""}
            onClick={() => {
              if (method !== null) sendOtp.mutate({ userId: account.userId, sendWhere: method });
            }}
          >
            {t("resendCode")}
          </Button>
        </div>
      )}
      <form
        noValidate
        className="grid gap-4"
        onSubmit={form.handleSubmit(({ code }) => verifyOtp.mutate({ userId: account.userId, otp: code }))}
      >
        <Controller
          control={form.control}
          name="code"
          render={({ field, fieldState }) => (
            <div className="grid justify-items-center gap-2">
              <DigitInput
                length={6}
                aria-label={t("code")}
                value={field.value}
                onChange={field.onChange}
                invalid={fieldState.error !== undefined}
                disabled={verifyOtp.isPending}
                autoFocus
              />
              {fieldState.error && (
                <p role="alert" className="text-xs text-destructive">
                  {fieldState.error.message}
                </p>
              )}
            </div>
          )}
        />
        <Button type="submit" className="w-full" disabled={verifyOtp.isPending}>
          {verifyOtp.isPending ? t("loading") : t("submit")}
        </Button>
      </form>
      <p className="mt-6 text-center text-sm text-muted-foreground">
        {t("didntReceive")}{" "}
        <button
          type="button"
          className="font-medium text-primary hover:underline disabled:opacity-50"
          disabled={sending}
          onClick={switchType}
        >
          {t("resendCode")}
        </button>
      </p>
      <p className="mt-3 text-center text-sm">
        <Link href={`/${locale}/login/`} className="font-medium text-primary hover:underline">
          {t("backToLogin")}
        </Link>
      </p>
    </AuthFrame>
  );
}
