import type { ReactNode } from "react";
import { Logo } from "@/components/brand";
import { LanguageSelector } from "@/components/language-selector";
import { cn } from "@/lib/class-names";

/**
 * The frame of the sign-in pages: a bar with the logo and the language selector over a centred
 * column; `aside` is a panel shown beside it on wide screens.
 */
export function AuthFrame({
  children,
  aside,
  className,
}: {
  children: ReactNode;
  aside?: ReactNode;
  className?: string;
}) {
  return (
    <div className="flex min-h-svh bg-background text-foreground">
      {aside}
      <div className="flex min-w-0 flex-1 flex-col">
        <header className="flex items-center justify-between gap-4 px-6 py-4">
          <Logo />
          <LanguageSelector />
        </header>
        <main
          className={cn("mx-auto flex w-full max-w-md flex-1 flex-col justify-center px-6 pb-12", className)}
        >
          {children}
        </main>
      </div>
    </div>
  );
}

/** The heading and line under it that open each sign-in form. */
export function AuthHeading({ title, description }: { title: ReactNode; description?: ReactNode }) {
  return (
    <div className="mb-6 grid gap-1.5">
      <h1 className="text-2xl font-semibold tracking-tight">{title}</h1>
      {description && <p className="text-sm text-muted-foreground">{description}</p>}
    </div>
  );
}
