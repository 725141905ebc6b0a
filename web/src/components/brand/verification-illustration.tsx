import type { ComponentProps } from "react";
import { cn } from "@/lib/class-names";

/** The verification page's picture: a code arriving by message, guarded by a shield. */
export function VerificationIllustration({ className, ...props }: ComponentProps<"svg">) {
  return (
    <svg
      viewBox="0 0 320 240"
      direction="ltr"
      className={cn("h-auto w-full", className)}
      aria-hidden
      {...props}
    >
      <ellipse cx="160" cy="128" rx="132" ry="100" className="fill-primary-soft" />

      {/* The envelope behind */}
      <g transform="rotate(-8 92 120)">
        <rect
          x="34"
          y="84"
          width="116"
          height="78"
          rx="10"
          className="fill-card stroke-border"
          strokeWidth="2"
        />
        <path
          d="m38 90 54 40 54-40"
          className="stroke-primary"
          strokeWidth="3"
          fill="none"
          strokeLinecap="round"
          strokeLinejoin="round"
        />
      </g>

      {/* The phone with the code */}
      <rect x="128" y="36" width="100" height="176" rx="16" className="fill-foreground/85" />
      <rect x="134" y="46" width="88" height="156" rx="11" className="fill-card" />
      <rect x="164" y="52" width="28" height="5" rx="2.5" className="fill-muted-foreground/30" />
      <rect x="146" y="78" width="64" height="7" rx="3.5" className="fill-muted-foreground/40" />
      <rect x="154" y="92" width="48" height="6" rx="3" className="fill-muted-foreground/25" />
      {[144, 156, 168, 180, 192, 204].map((x, index) => (
        <g key={x}>
          <rect
            x={x - 5}
            y="114"
            width="10"
            height="14"
            rx="3"
            className={index < 4 ? "fill-primary-soft-stronger" : "fill-muted"}
          />
          {index < 4 && <circle cx={x} cy="121" r="2.2" className="fill-primary" />}
        </g>
      ))}
      <rect x="146" y="146" width="64" height="20" rx="6" className="fill-primary" />

      {/* The shield */}
      <path
        d="M252 86c14 6 26 7 36 6v34c0 26-16 40-36 48-20-8-36-22-36-48V92c10 1 22 0 36-6z"
        className="fill-primary stroke-card"
        strokeWidth="4"
        strokeLinejoin="round"
      />
      <path
        d="m238 128 10 10 18-20"
        className="stroke-card"
        strokeWidth="5"
        fill="none"
        strokeLinecap="round"
        strokeLinejoin="round"
      />

      <circle cx="60" cy="52" r="5" className="fill-primary/40" />
      <circle cx="280" cy="204" r="6" className="fill-primary/40" />
      <path d="M92 196v12M86 202h12" className="stroke-primary" strokeWidth="2.5" strokeLinecap="round" />
    </svg>
  );
}
