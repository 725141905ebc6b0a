"use client";

import { useState } from "react";

export interface NameCellProps {
  name: string;
  last?: string;
  username?: string;
  picture?: string | null;
  subtitle?: string;
  /** Shown in place of the picture when given (a branch's logo, say). */
  image?: string | null;
}

function initialsOf(name: string, last?: string): string {
  return `${name.trim().charAt(0)}${last?.trim().charAt(0) ?? ""}`.toLocaleUpperCase();
}

/** A person as list rows show them: picture or initials, full name, username and an optional line. */
export function NameCell({ name, last, username, picture, subtitle, image }: NameCellProps) {
  const source = image || picture || "";
  const [failed, setFailed] = useState<string | null>(null);
  const fullName = last ? `${name} ${last}` : name;
  return (
    <div className="flex min-w-0 items-center gap-3">
      {source !== "" && failed !== source ? (
        // biome-ignore lint/performance/noImgElement: the export has no image optimiser
        <img
          src={source}
          alt=""
          className="size-9 shrink-0 rounded-full object-cover"
          onError={() => setFailed(source)}
        />
      ) : (
        <span
          aria-hidden
          className="flex size-9 shrink-0 items-center justify-center rounded-full bg-information text-xs font-semibold text-white"
        >
          {initialsOf(name, last)}
        </span>
      )}
      {/* A table sizes its columns to their content: the bound lets a very long name truncate. */}
      <div className="min-w-0 max-w-64">
        {/* A Latin name on a right-to-left page keeps its beginning when it is cut short. */}
        <p className="truncate font-medium" dir="auto" title={fullName}>
          {fullName}
        </p>
        {username ? (
          <p className="truncate text-xs text-muted-foreground" dir="ltr">
            @{username}
          </p>
        ) : null}
        {subtitle ? (
          <p className="truncate text-xs text-muted-foreground" title={subtitle}>
            {subtitle}
          </p>
        ) : null}
      </div>
    </div>
  );
}

export function ContactCell({ email, phone }: { email?: string | null; phone?: string | null }) {
  return (
    <div className="min-w-0 text-sm">
      <p className="truncate" dir="ltr">
        {email || "—"}
      </p>
      <p className="truncate text-muted-foreground" dir="ltr">
        {phone || "—"}
      </p>
    </div>
  );
}
