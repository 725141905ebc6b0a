"use client";

import { ChevronRight } from "lucide-react";
import Link from "next/link";
import { usePathname } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { Fragment } from "react";
import { buildBreadcrumbs } from "./breadcrumbs";
import { sideBarKeyTest } from "./side-bar-keys";

/** Where the page stands among the sidebar's entries; only on wide windows. */
export function HeaderBreadcrumbs() {
  const t = useTranslations("side-bar");
  const locale = useLocale();
  const pathname = usePathname();
  const crumbs = buildBreadcrumbs(pathname, locale, sideBarKeyTest(t.has));
  if (crumbs.length === 0) return null;
  return (
    <nav aria-label={t("breadcrumb")} className="hidden min-w-0 md:block">
      <ol className="flex items-center gap-1.5 text-sm text-muted-foreground">
        {crumbs.map((crumb, index) => {
          const Icon = crumb.icon;
          const label = t(crumb.label);
          const content = (
            <>
              {Icon ? <Icon className="size-4 shrink-0" aria-hidden /> : null}
              <span className="truncate">{label}</span>
            </>
          );
          return (
            <Fragment key={crumb.href}>
              {index > 0 ? (
                <li aria-hidden className="flex">
                  <ChevronRight className="size-3.5 rtl:rotate-180" />
                </li>
              ) : null}
              <li className="flex min-w-0 items-center">
                {crumb.current ? (
                  <span aria-current="page" className="flex items-center gap-1.5 font-medium text-foreground">
                    {content}
                  </span>
                ) : (
                  <Link
                    href={crumb.href}
                    className="flex items-center gap-1.5 rounded-sm outline-none hover:text-foreground focus-visible:ring-2 focus-visible:ring-ring"
                  >
                    {content}
                  </Link>
                )}
              </li>
            </Fragment>
          );
        })}
      </ol>
    </nav>
  );
}
