"use client";

import { Avatar as AvatarPrimitive } from "radix-ui";
import type { ComponentProps, ReactNode } from "react";
import { cn } from "@/lib/class-names";

export type AvatarProps = ComponentProps<typeof AvatarPrimitive.Root> & {
  /** The picture's address; missing, empty or failing to load shows the fallback. */
  src?: string | null;
  alt: string;
  /** Initials or an icon. */
  fallback: ReactNode;
};

/** A round picture with a fallback while it loads or when it cannot be shown. */
export function Avatar({ className, src, alt, fallback, ...props }: AvatarProps) {
  return (
    <AvatarPrimitive.Root
      data-slot="avatar"
      className={cn("relative flex size-8 shrink-0 overflow-hidden rounded-full bg-muted", className)}
      {...props}
    >
      {src ? (
        <AvatarPrimitive.Image className="aspect-square size-full object-cover" src={src} alt={alt} />
      ) : null}
      <AvatarPrimitive.Fallback
        className="flex size-full items-center justify-center rounded-full bg-primary-soft text-xs font-semibold text-primary uppercase"
        aria-label={alt}
      >
        {fallback}
      </AvatarPrimitive.Fallback>
    </AvatarPrimitive.Root>
  );
}
