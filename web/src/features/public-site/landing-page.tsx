"use client";

import {
  CalendarDays,
  CreditCard,
  Fingerprint,
  GraduationCap,
  Languages,
  MessagesSquare,
  School,
  UserRound,
  Users,
} from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Card, CardContent } from "@/components/ui/card";
import { AppConfig, type AppLocale, isAppLocale } from "@/lib/app-config";
import { inLocale, siteContent } from "@/lib/site-content";
import { DesktopReleaseBanner } from "./desktop-release-banner";
import { ExternalLink } from "./site-link";

const audiences = [
  { key: "schools", icon: School },
  { key: "teachers", icon: UserRound },
  { key: "parents", icon: Users },
  { key: "students", icon: GraduationCap },
] as const;

const features = [
  { key: "attendance", icon: Fingerprint },
  { key: "payments", icon: CreditCard },
  { key: "classes", icon: GraduationCap },
  { key: "calendar", icon: CalendarDays },
  { key: "inbox", icon: MessagesSquare },
  { key: "languages", icon: Languages },
] as const;

const questions = ["devices", "offline", "languages", "data"] as const;

/** Screenshots of Kelto itself, taken from the sandbox's demo school. */
const screens = ["dashboard", "classes", "students", "payments"] as const;

function Section({ id, title, children }: { id?: string; title: string; children: ReactNode }) {
  return (
    <section id={id} className="mx-auto grid max-w-6xl scroll-mt-20 gap-6 px-4 py-12">
      <h2 className="text-center text-2xl font-semibold tracking-tight">{title}</h2>
      {children}
    </section>
  );
}

/** The platform presented: what it does for each of its users, the deployment's people and figures. */
export function LandingPage() {
  const t = useTranslations("landing");
  const site = useTranslations("publicSite");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const { links, partners, founders, figures, sample } = siteContent;
  const sampleBadge = sample ? <Badge variant="warning">{site("sampleContent")}</Badge> : null;

  return (
    <>
      <DesktopReleaseBanner />
      <section className="mx-auto grid max-w-4xl justify-items-center gap-6 px-4 py-16 text-center">
        <h1 className="text-4xl font-semibold tracking-tight text-balance sm:text-5xl">{t("heroTitle")}</h1>
        <p className="max-w-2xl text-lg text-muted-foreground">{t("heroDescription")}</p>
        <div className="flex flex-wrap justify-center gap-3">
          <Button asChild size="lg">
            <Link href={`/${locale}/contact/`}>{t("getStarted")}</Link>
          </Button>
          <Button asChild size="lg" variant="outline">
            <ExternalLink href={links.demoVideo}>{t("viewDemo")}</ExternalLink>
          </Button>
        </div>
        <div className="flex flex-wrap justify-center gap-2 text-sm">
          <Button asChild variant="secondary" size="sm">
            <ExternalLink href={links.appStore}>{t("appStore")}</ExternalLink>
          </Button>
          <Button asChild variant="secondary" size="sm">
            <ExternalLink href={links.playStore}>{t("playStore")}</ExternalLink>
          </Button>
          <Button asChild variant="secondary" size="sm">
            <ExternalLink href={AppConfig.desktopDownloads.mac}>{t("macOs")}</ExternalLink>
          </Button>
          <Button asChild variant="secondary" size="sm">
            <ExternalLink href={AppConfig.desktopDownloads.windows}>{t("windows")}</ExternalLink>
          </Button>
        </div>
      </section>

      <Section title={t("screensTitle")}>
        <div className="grid gap-6 md:grid-cols-2">
          {screens.map((screen) => (
            <figure key={screen} className="grid content-start gap-2">
              {/* biome-ignore lint/performance/noImgElement: the export serves pictures as they are; an optimiser has nothing to do */}
              <img
                src={`/landing/${screen}.png`}
                alt={t(`screens.${screen}`)}
                width={1280}
                height={800}
                loading="lazy"
                className="h-auto w-full rounded-lg border shadow-sm"
              />
              <figcaption className="text-sm text-muted-foreground">{t(`screens.${screen}`)}</figcaption>
            </figure>
          ))}
        </div>
      </Section>

      {partners.length > 0 ? (
        <Section id="media" title={t("presenceTitle")}>
          <div className="flex justify-center">{sampleBadge}</div>
          <div className="relative overflow-hidden" dir="ltr">
            <ul className="flex w-max animate-marquee gap-10 motion-reduce:animate-none">
              {[...partners, ...partners].map((partner, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: the strip repeats its list to scroll without a gap
                <li key={index} aria-hidden={index >= partners.length} className="flex items-center gap-2">
                  {partner.logo ? (
                    // biome-ignore lint/performance/noImgElement: the export serves pictures as they are; an optimiser has nothing to do
                    <img src={partner.logo} alt="" className="h-8 w-auto" />
                  ) : null}
                  <span className="text-sm font-medium whitespace-nowrap text-muted-foreground">
                    {partner.name}
                  </span>
                </li>
              ))}
            </ul>
          </div>
        </Section>
      ) : null}

      <Section id="value" title={t("valueTitle")}>
        <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
          {audiences.map(({ key, icon: Icon }) => (
            <Card key={key}>
              <CardContent className="grid gap-2 pt-6">
                <Icon className="size-6 text-primary" aria-hidden />
                <h3 className="font-semibold">{t(`audiences.${key}.title`)}</h3>
                <p className="text-sm text-muted-foreground">{t(`audiences.${key}.text`)}</p>
              </CardContent>
            </Card>
          ))}
        </div>
      </Section>

      {founders.length > 0 || figures.length > 0 ? (
        <Section id="about" title={t("aboutTitle")}>
          <div className="flex justify-center">{sampleBadge}</div>
          {founders.map((founder) => (
            <figure key={founder.name} className="mx-auto grid max-w-2xl gap-2 text-center">
              <blockquote className="text-lg italic">“{inLocale(founder.quote, locale)}”</blockquote>
              <figcaption className="text-sm text-muted-foreground">
                {founder.name} — {inLocale(founder.role, locale)}
              </figcaption>
            </figure>
          ))}
          {figures.length > 0 ? (
            <dl className="grid gap-4 sm:grid-cols-3">
              {figures.map((figure, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: figures are shown in the order given
                <div key={index} className="grid gap-1 rounded-lg border p-4 text-center">
                  <dt className="text-sm text-muted-foreground">{inLocale(figure.label, locale)}</dt>
                  <dd className="text-2xl font-semibold">{figure.value}</dd>
                </div>
              ))}
            </dl>
          ) : null}
        </Section>
      ) : null}

      <Section id="features" title={t("featuresTitle")}>
        <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
          {features.map(({ key, icon: Icon }) => (
            <div key={key} className="grid content-start gap-2 rounded-lg border p-4">
              <Icon className="size-5 text-primary" aria-hidden />
              <h3 className="font-medium">{t(`featureList.${key}.title`)}</h3>
              <p className="text-sm text-muted-foreground">{t(`featureList.${key}.text`)}</p>
            </div>
          ))}
        </div>
      </Section>

      <Section title={t("faqTitle")}>
        <div className="mx-auto grid w-full max-w-3xl gap-2">
          {questions.map((key) => (
            <details key={key} className="group rounded-lg border px-4 py-3">
              <summary className="cursor-pointer font-medium">{t(`faq.${key}.question`)}</summary>
              <p className="mt-2 text-sm text-muted-foreground">{t(`faq.${key}.answer`)}</p>
            </details>
          ))}
        </div>
      </Section>

      <section className="mx-auto mb-16 grid max-w-4xl justify-items-center gap-4 rounded-2xl bg-primary px-6 py-12 text-center text-primary-foreground">
        <h2 className="text-2xl font-semibold">{t("closingTitle")}</h2>
        <p className="max-w-xl">{t("closingText")}</p>
        <Button asChild variant="secondary" size="lg">
          <Link href={`/${locale}/contact/`}>{t("getStarted")}</Link>
        </Button>
      </section>
    </>
  );
}
