import { ArrowLeft, GraduationCap, LayoutDashboard, ShieldCheck, Sparkles } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { RegistrationIllustration } from "@/components/brand";
import { Button } from "@/components/ui/button";

const features = [
  { key: "educationalExcellence", icon: GraduationCap },
  { key: "personalizedLearning", icon: Sparkles },
  { key: "securePlatform", icon: ShieldCheck },
  { key: "easyManagement", icon: LayoutDashboard },
] as const;

/** What Kelto offers, beside the registration form on wide screens. */
export function RegistrationSidePanel() {
  const t = useTranslations("Register");
  const locale = useLocale();
  return (
    <aside className="hidden w-[28rem] shrink-0 flex-col gap-8 border-e bg-primary-soft p-8 lg:flex xl:w-[32rem]">
      <Button variant="ghost" size="sm" className="w-fit" asChild>
        <Link href={`/${locale}/login/`}>
          <ArrowLeft className="rtl:rotate-180" aria-hidden />
          {t("back")}
        </Link>
      </Button>
      <div className="flex flex-1 flex-col justify-center gap-10">
        <RegistrationIllustration className="mx-auto max-w-xs" />
        <ul className="grid gap-5">
          {features.map(({ key, icon: Icon }) => (
            <li key={key} className="flex gap-3">
              <span className="flex size-9 shrink-0 items-center justify-center rounded-lg bg-card text-primary shadow-xs">
                <Icon className="size-4.5" aria-hidden />
              </span>
              <span className="grid gap-0.5">
                <span className="text-sm font-semibold">{t(`features.${key}`)}</span>
                <span className="text-sm text-muted-foreground">{t(`features.${key}Description`)}</span>
              </span>
            </li>
          ))}
        </ul>
      </div>
    </aside>
  );
}
