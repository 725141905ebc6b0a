import { type ComponentProps, useId } from "react";
import { cn } from "@/lib/class-names";

// The mark: a violet tile with a rounded "K" of three strokes. The same geometry is drawn into the
// icon files of the site's root (public/), so the favicon and the page's logo are one picture.
export const logoGeometry = {
  size: 100,
  cornerRadius: 24,
  strokeWidth: 14,
  stem: { from: [36, 29], to: [36, 71] },
  upperArm: { from: [50, 50], to: [66, 31] },
  lowerArm: { from: [53, 54], to: [67, 70] },
} as const;

export type LogoMarkProps = Omit<ComponentProps<"svg">, "children">;

/** The square mark alone, as decoration: the product's name goes beside it as text. */
export function LogoMark({ className, ...props }: LogoMarkProps) {
  const gradient = useId();
  const { size, cornerRadius, strokeWidth, stem, upperArm, lowerArm } = logoGeometry;
  return (
    <svg viewBox={`0 0 ${size} ${size}`} className={cn("size-8 shrink-0", className)} aria-hidden {...props}>
      <defs>
        <linearGradient id={gradient} x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" stopColor="var(--kelto-400)" />
          <stop offset="1" stopColor="var(--kelto-700)" />
        </linearGradient>
      </defs>
      <rect width={size} height={size} rx={cornerRadius} fill={`url(#${gradient})`} />
      <g strokeLinecap="round" strokeWidth={strokeWidth} fill="none">
        <line x1={stem.from[0]} y1={stem.from[1]} x2={stem.to[0]} y2={stem.to[1]} stroke="#ffffff" />
        <line
          x1={upperArm.from[0]}
          y1={upperArm.from[1]}
          x2={upperArm.to[0]}
          y2={upperArm.to[1]}
          stroke="#ffffff"
        />
        <line
          x1={lowerArm.from[0]}
          y1={lowerArm.from[1]}
          x2={lowerArm.to[0]}
          y2={lowerArm.to[1]}
          stroke="var(--kelto-200)"
        />
      </g>
    </svg>
  );
}

export type LogoProps = ComponentProps<"span"> & { markClassName?: string };

/** The mark and the product's name; the name reads "Kelto" in every language. */
export function Logo({ className, markClassName, ...props }: LogoProps) {
  return (
    <span
      data-slot="logo"
      dir="ltr"
      className={cn(
        "inline-flex items-center gap-2 text-lg font-semibold tracking-tight text-foreground",
        className,
      )}
      {...props}
    >
      <LogoMark className={markClassName} />
      <span>Kelto</span>
    </span>
  );
}
