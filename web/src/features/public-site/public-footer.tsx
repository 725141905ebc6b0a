"use client";

import { Monitor, Moon, Sun } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useTheme } from "next-themes";
import { type ReactNode, useEffect, useState } from "react";
import { Logo } from "@/components/brand";
import { SegmentedControl } from "@/components/ui/segmented-control";
import { helpCentreUrl } from "@/lib/app-config";
import { siteContent } from "@/lib/site-content";
import { ExternalLink } from "./site-link";

const linkClasses = "text-sm text-muted-foreground hover:text-foreground";

/** The public pages' footer: the mission, the link groups, the theme, social pages and the legal line. */
export function PublicFooter() {
  const t = useTranslations("publicSite");
  const locale = useLocale();
  const { links } = siteContent;
  const local = (path: string) => `/${locale}/${path}`;

  const groups = [
    {
      title: t("product"),
      items: [
        <Link key="features" href={local("#features")} className={linkClasses}>
          {t("features")}
        </Link>,
        <Link key="integrations" href={local("contact/")} className={linkClasses}>
          {t("integrations")}
        </Link>,
        <ExternalLink
          key="changelog"
          href={links.developers && `${links.developers.replace(/\/+$/, "")}/changelog`}
          className={linkClasses}
        >
          {t("changelog")}
        </ExternalLink>,
      ],
    },
    {
      title: t("company"),
      items: [
        <Link key="about" href={local("#about")} className={linkClasses}>
          {t("about")}
        </Link>,
        <Link key="support" href={local("support/")} className={linkClasses}>
          {t("support")}
        </Link>,
        <Link key="hiring" href={local("hiring/")} className={linkClasses}>
          {t("hiring")}
        </Link>,
        <Link key="contact" href={local("contact/")} className={linkClasses}>
          {t("contact")}
        </Link>,
      ],
    },
    {
      title: t("resources"),
      items: [
        <ExternalLink key="developers" href={links.developers} className={linkClasses}>
          {t("developers")}
        </ExternalLink>,
        <ExternalLink key="help" href={helpCentreUrl || undefined} className={linkClasses}>
          {t("helpCentre")}
        </ExternalLink>,
        <ExternalLink key="community" href={links.community} className={linkClasses}>
          {t("community")}
        </ExternalLink>,
      ],
    },
  ];

  return (
    <footer className="border-t bg-muted/30">
      <div className="mx-auto grid max-w-6xl gap-8 px-4 py-10 md:grid-cols-[2fr_repeat(3,1fr)]">
        <div className="grid content-start gap-3">
          <Logo />
          <p className="max-w-xs text-sm text-muted-foreground">{t("mission")}</p>
          <FooterThemeSwitcher />
        </div>
        {groups.map((group) => (
          <nav key={group.title} aria-label={group.title} className="grid content-start gap-2">
            <h2 className="text-sm font-semibold">{group.title}</h2>
            {group.items}
          </nav>
        ))}
      </div>
      <div className="mx-auto flex max-w-6xl flex-wrap items-center justify-between gap-3 border-t px-4 py-4 text-xs text-muted-foreground">
        <p>
          © {new Date().getFullYear()} Kelto. {t("rights")}{" "}
          <ExternalLink href={links.terms} className="underline hover:text-foreground">
            {t("termsAndPrivacy")}
          </ExternalLink>
        </p>
        <div className="flex gap-3">
          <ExternalLink href={links.facebook} className={linkClasses}>
            Facebook
          </ExternalLink>
          <ExternalLink href={links.instagram} className={linkClasses}>
            Instagram
          </ExternalLink>
          <ExternalLink href={links.linkedin} className={linkClasses}>
            LinkedIn
          </ExternalLink>
        </div>
      </div>
    </footer>
  );
}

function FooterThemeSwitcher() {
  const t = useTranslations("publicSite");
  const { theme, setTheme } = useTheme();
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  return (
    <SegmentedControl
      aria-label={t("theme")}
      value={mounted ? (theme ?? "system") : "system"}
      onValueChange={setTheme}
      options={[
        { value: "light", label: <ThemeChoice icon={<Sun aria-hidden />} text={t("light")} /> },
        { value: "dark", label: <ThemeChoice icon={<Moon aria-hidden />} text={t("dark")} /> },
        { value: "system", label: <ThemeChoice icon={<Monitor aria-hidden />} text={t("system")} /> },
      ]}
    />
  );
}

function ThemeChoice({ icon, text }: { icon: ReactNode; text: string }) {
  return (
    <span className="inline-flex items-center gap-1 [&_svg]:size-3.5">
      {icon}
      {text}
    </span>
  );
}
