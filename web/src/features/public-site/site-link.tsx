"use client";

import type { ReactNode } from "react";
import { openAddress } from "@/lib/safe-address";

/** A link to another site: it opens in the browser, never in the window, and only when it is set. */
export function ExternalLink({
  href,
  className,
  children,
  label,
}: {
  href: string | undefined;
  className?: string;
  children: ReactNode;
  label?: string;
}) {
  if (href === undefined) return null;
  return (
    <a
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      aria-label={label}
      className={className}
      onClick={(event) => {
        event.preventDefault();
        openAddress(href);
      }}
    >
      {children}
    </a>
  );
}
