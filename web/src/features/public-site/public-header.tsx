"use client";

import { Menu } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Logo } from "@/components/brand";
import { LanguageSelector } from "@/components/language-selector";
import { Button } from "@/components/ui/button";
import { Sheet, SheetContent, SheetTitle, SheetTrigger } from "@/components/ui/sheet";
import { cn } from "@/lib/class-names";

const sections = [
  ["media", "ourPresence"],
  ["value", "value"],
  ["features", "features"],
  ["about", "aboutUs"],
] as const;

/** The public pages' header: the logo, the landing page's sections, signing in and the contact page. */
export function PublicHeader() {
  const t = useTranslations("publicSite");
  const locale = useLocale();
  const [scrolled, setScrolled] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);

  useEffect(() => {
    const update = () => setScrolled(window.scrollY > 8);
    update();
    window.addEventListener("scroll", update, { passive: true });
    return () => window.removeEventListener("scroll", update);
  }, []);

  const links = (onPick?: () => void) => (
    <>
      {sections.map(([anchor, key]) => (
        <Link
          key={anchor}
          href={`/${locale}/#${anchor}`}
          onClick={onPick}
          className="rounded-md px-3 py-2 text-sm text-muted-foreground hover:bg-accent hover:text-foreground"
        >
          {t(key)}
        </Link>
      ))}
    </>
  );

  const actions = (
    <>
      <Button asChild variant="ghost" size="sm">
        <Link href={`/${locale}/login/`}>{t("signIn")}</Link>
      </Button>
      <Button asChild variant="outline" size="sm">
        <Link href={`/${locale}/register/`}>{t("signUp")}</Link>
      </Button>
      <Button asChild size="sm">
        <Link href={`/${locale}/contact/`}>{t("integrations")}</Link>
      </Button>
    </>
  );

  return (
    <header
      className={cn(
        "sticky top-0 z-40 border-b border-transparent transition-colors",
        scrolled && "border-border bg-background/90 shadow-sm backdrop-blur",
      )}
    >
      <div className="mx-auto flex h-16 max-w-6xl items-center gap-4 px-4">
        <Link href={`/${locale}/`} aria-label={t("home")}>
          <Logo />
        </Link>
        <nav aria-label={t("sections")} className="hidden flex-1 items-center justify-center gap-1 lg:flex">
          {links()}
        </nav>
        <div className="ms-auto hidden items-center gap-2 lg:flex">
          <LanguageSelector showIndicator={false} />
          {actions}
        </div>
        <div className="ms-auto flex items-center gap-2 lg:hidden">
          <LanguageSelector showIndicator={false} />
          <Sheet open={menuOpen} onOpenChange={setMenuOpen}>
            <SheetTrigger asChild>
              <Button variant="ghost" size="icon" aria-label={t("openMenu")}>
                <Menu aria-hidden />
              </Button>
            </SheetTrigger>
            <SheetContent className="flex flex-col gap-2 p-4">
              <SheetTitle>{t("menu")}</SheetTitle>
              <nav aria-label={t("sections")} className="grid">
                {links(() => setMenuOpen(false))}
              </nav>
              <div className="grid gap-2">{actions}</div>
            </SheetContent>
          </Sheet>
        </div>
      </div>
    </header>
  );
}
