"use client";

/**
 * The person at the top of a profile tab: picture, names, badges and actions.
 *
 * Props: `name`, `last` (optional), `picture`, `subtitle` (a line under the name), `badges` and
 * `actions` (nodes placed after the name and at the end of the row), `size` of the picture in px
 * (80 by default).
 */

import type { ReactNode } from "react";
import { Avatar } from "@/components/ui/avatar";

export interface ProfileHeaderProps {
  name: string;
  last?: string | null;
  picture?: string | null;
  subtitle?: ReactNode;
  badges?: ReactNode;
  actions?: ReactNode;
}

/** "Name Last" trimmed; "—" when both are empty. */
export function displayName(name?: string | null, last?: string | null): string {
  const full = `${name ?? ""} ${last ?? ""}`.trim();
  return full === "" ? "—" : full;
}

export function ProfileHeader({ name, last, picture, subtitle, badges, actions }: ProfileHeaderProps) {
  const full = displayName(name, last);
  const initials = `${(name ?? "").trim().charAt(0)}${(last ?? "").trim().charAt(0)}`;
  return (
    <div className="flex flex-wrap items-center gap-4">
      <Avatar
        className="size-20"
        src={picture}
        alt={full}
        fallback={<span className="text-xl">{initials}</span>}
      />
      <div className="flex min-w-0 flex-1 flex-col gap-1">
        <div className="flex flex-wrap items-center gap-2">
          <span className="truncate text-lg font-semibold [unicode-bidi:plaintext]" title={full}>
            {full}
          </span>
          {badges}
        </div>
        {subtitle ? <div className="text-sm text-muted-foreground">{subtitle}</div> : null}
      </div>
      {actions ? <div className="flex flex-wrap items-center gap-2">{actions}</div> : null}
    </div>
  );
}
