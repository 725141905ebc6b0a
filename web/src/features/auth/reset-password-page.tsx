"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { Building2 } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useState } from "react";
import { useForm } from "react-hook-form";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { loadPage } from "@/lib/request";
import { type FoundAccount, foundAccounts } from "./account-search-results";
import { AuthFrame, AuthHeading } from "./auth-frame";
import { NewPasswordFields } from "./new-password-fields";
import { useForgetPassword, useResetPassword, useUsersByEmail } from "./operations";
import { useQueryParameters } from "./use-query-parameters";
import { accountSearchSchema, newPasswordSchema, type ResetError } from "./validation";

/** Searches accounts by e-mail and sends a reset link; with a link's `token`, sets the new password. */
export function ResetPasswordPage() {
  const t = useTranslations("reset-password");
  const locale = useLocale();
  const token = useQueryParameters()?.get("token") ?? "";
  return (
    <AuthFrame>
      {token === "" ? <AccountSearch /> : <NewPasswordForm token={token} />}
      <p className="mt-6 text-center text-sm">
        <Link href={`/${locale}/login/`} className="font-medium text-primary hover:underline">
          {t("backToLogin")}
        </Link>
      </p>
    </AuthFrame>
  );
}

function useSay() {
  const t = useTranslations("reset-password");
  const say = useMemo(() => (key: ResetError) => t(`errors.${key}`), [t]);
  return { t, say };
}

function AccountSearch() {
  const { t, say } = useSay();
  const locale = useLocale();
  const schema = useMemo(() => accountSearchSchema(say), [say]);
  const form = useForm<{ email: string }>({ resolver: zodResolver(schema), defaultValues: { email: "" } });
  const [found, setFound] = useState<FoundAccount[] | null>(null);
  const search = useUsersByEmail({
    options: { locale },
    alert: false,
    onReply: ({ response }) => setFound(foundAccounts(response)),
  });
  return (
    <>
      <AuthHeading title={t("heading")} description={t("description")} />
      <form
        noValidate
        className="grid gap-4"
        onSubmit={form.handleSubmit(({ email }) => search.mutate({ email: email.trim() }))}
      >
        <Field label={t("email")} error={form.formState.errors.email?.message}>
          <Input
            type="email"
            autoComplete="email"
            placeholder={t("emailPlaceholder")}
            {...form.register("email")}
          />
        </Field>
        <Button type="submit" className="w-full" disabled={search.isPending}>
          {search.isPending ? t("loading") : t("search")}
        </Button>
      </form>
      {found !== null && (
        <section aria-live="polite" className="mt-6">
          {found.length === 0 ? (
            <p className="rounded-lg border border-dashed p-6 text-center text-sm text-muted-foreground">
              {t("noUsers")}
            </p>
          ) : (
            <ul className="grid gap-3">
              {found.map((account) => (
                <FoundAccountRow key={account._id} account={account} />
              ))}
            </ul>
          )}
        </section>
      )}
    </>
  );
}

function FoundAccountRow({ account }: { account: FoundAccount }) {
  const { t } = useSay();
  const locale = useLocale();
  const forget = useForgetPassword({ options: { locale } });
  const fullName = [account.name, account.last].filter((part) => part !== undefined && part !== "").join(" ");
  const initial = (account.name ?? account.email ?? "?").charAt(0);
  const verification = account.verificationType === "phone" ? "phone" : "email";
  return (
    <li className="flex items-center gap-3 rounded-lg border bg-card p-3">
      <Avatar
        className="size-10"
        src={account.profilePicture}
        alt={fullName}
        fallback={account.userType === "school" ? <Building2 className="size-4" aria-hidden /> : initial}
      />
      <div className="grid min-w-0 flex-1 gap-0.5 text-sm">
        <span className="truncate font-medium">{fullName}</span>
        <span className="truncate text-muted-foreground" dir="ltr">
          {account.email}
        </span>
        <span className="flex items-center gap-2 text-muted-foreground">
          <span dir="ltr">{account.phone}</span>
          <Badge variant="secondary">{t(`verificationTypes.${verification}`)}</Badge>
        </span>
      </div>
      <Button
        size="sm"
        variant="outline"
        disabled={forget.isPending}
        onClick={() => forget.mutate({ userId: account._id })}
      >
        {t("resetPassword")}
      </Button>
    </li>
  );
}

function NewPasswordForm({ token }: { token: string }) {
  const { t, say } = useSay();
  const locale = useLocale();
  const schema = useMemo(() => newPasswordSchema(say), [say]);
  const form = useForm<{ newPassword: string; confirmPassword: string }>({
    resolver: zodResolver(schema),
    defaultValues: { newPassword: "", confirmPassword: "" },
  });
  const [leaving, setLeaving] = useState(false);
  const reset = useResetPassword({
    options: { locale },
    actions: {
      onSuccess: () => {
        setLeaving(true);
        loadPage(`/${locale}/login/`);
      },
    },
  });
  const busy = reset.isPending || leaving;
  const { errors } = form.formState;
  return (
    <>
      <AuthHeading title={t("newHeading")} description={t("newDescription")} />
      <form
        noValidate
        className="grid gap-4"
        onSubmit={form.handleSubmit(({ newPassword }) => reset.mutate({ token, newPassword }))}
      >
        <NewPasswordFields
          className="grid gap-4"
          password={{
            label: t("newPassword"),
            error: errors.newPassword?.message,
            input: form.register("newPassword"),
          }}
          confirmation={{
            label: t("confirmPassword"),
            error: errors.confirmPassword?.message,
            input: form.register("confirmPassword"),
          }}
          showLabel={t("showPassword")}
          hideLabel={t("hidePassword")}
          disabled={busy}
        />
        <Button type="submit" className="w-full" disabled={busy}>
          {busy ? t("loading") : t("resetPassword")}
        </Button>
      </form>
    </>
  );
}
