"use client";

import { useLocale, useTranslations } from "next-intl";
import { HoverCard } from "radix-ui";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Card, CardContent } from "@/components/ui/card";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { inLocale, siteContent } from "@/lib/site-content";
import { ExternalLink } from "./site-link";

/** The team of this deployment, each member with a card that opens on hovering. */
export function HiringPage() {
  const t = useTranslations("publicSite");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const { team, links, sample } = siteContent;

  return (
    <section className="mx-auto grid max-w-6xl gap-8 px-4 py-12">
      <div className="grid justify-items-center gap-3 text-center">
        <h1 className="text-3xl font-semibold tracking-tight">{t("meetOurTeam")}</h1>
        <p className="max-w-xl text-muted-foreground">{t("teamDescription")}</p>
        <ExternalLink href={links.joinTeam} className="text-sm font-medium text-primary underline">
          {t("joinOurTeam")}
        </ExternalLink>
        {sample && team.length > 0 ? <Badge variant="warning">{t("sampleContent")}</Badge> : null}
      </div>
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        {team.map((member) => {
          const role = inLocale(member.role, locale);
          return (
            <HoverCard.Root key={member.name} openDelay={150}>
              <HoverCard.Trigger asChild>
                <Card tabIndex={0} className="outline-none focus-visible:ring-2 focus-visible:ring-ring">
                  <CardContent className="grid justify-items-center gap-2 pt-6 text-center">
                    <Avatar
                      src={member.picture}
                      alt={member.name}
                      fallback={member.name.charAt(0)}
                      className="size-20 text-xl"
                    />
                    <p className="font-medium">{member.name}</p>
                    <p className="text-sm text-muted-foreground">{role}</p>
                  </CardContent>
                </Card>
              </HoverCard.Trigger>
              <HoverCard.Portal>
                <HoverCard.Content
                  sideOffset={8}
                  className="z-50 grid w-64 gap-1 rounded-lg border bg-popover p-4 text-sm text-popover-foreground shadow-md"
                >
                  <p className="font-medium">{role}</p>
                  {member.since ? <p className="text-xs text-muted-foreground">{member.since}</p> : null}
                  {member.quote ? <p className="italic">“{inLocale(member.quote, locale)}”</p> : null}
                  <ExternalLink href={member.profileUrl} className="text-primary underline">
                    {t("profile")}
                  </ExternalLink>
                </HoverCard.Content>
              </HoverCard.Portal>
            </HoverCard.Root>
          );
        })}
      </div>
    </section>
  );
}
