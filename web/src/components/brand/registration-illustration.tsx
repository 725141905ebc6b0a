import type { ComponentProps } from "react";
import { cn } from "@/lib/class-names";

/** The registration side panel's picture: a school with the figures Kelto keeps around it. */
export function RegistrationIllustration({ className, ...props }: ComponentProps<"svg">) {
  return (
    <svg
      viewBox="0 0 480 400"
      direction="ltr"
      className={cn("h-auto w-full", className)}
      aria-hidden
      {...props}
    >
      <circle cx="240" cy="215" r="170" className="fill-primary-soft" />
      <circle cx="240" cy="215" r="118" className="fill-primary-soft" />

      {/* The school */}
      <rect
        x="150"
        y="178"
        width="180"
        height="142"
        rx="6"
        className="fill-card stroke-border"
        strokeWidth="2"
      />
      <path d="M132 184 240 118l108 66z" className="fill-primary" strokeLinejoin="round" />
      <path d="M240 118v-36" className="stroke-primary-dark" strokeWidth="3" strokeLinecap="round" />
      <path d="M241 83h30l-8 9 8 9h-30z" className="fill-warning" />
      <circle cx="240" cy="158" r="13" className="fill-card" />
      <path
        d="M240 150v8l5 4"
        className="stroke-primary"
        strokeWidth="2.5"
        strokeLinecap="round"
        fill="none"
      />
      {[172, 212, 252, 292].map((x) => (
        <g key={x}>
          <rect x={x} y="200" width="20" height="24" rx="3" className="fill-primary-soft-stronger" />
          <rect x={x} y="240" width="20" height="24" rx="3" className="fill-primary-soft-stronger" />
        </g>
      ))}
      <rect x="222" y="276" width="36" height="44" rx="4" className="fill-primary-dark" />
      <circle cx="250" cy="299" r="2.5" className="fill-card" />
      <path d="M96 320h288" className="stroke-border" strokeWidth="3" strokeLinecap="round" />

      {/* Attendance card */}
      <g>
        <rect
          x="36"
          y="206"
          width="132"
          height="64"
          rx="12"
          className="fill-card stroke-border"
          strokeWidth="1.5"
        />
        <circle cx="64" cy="238" r="14" className="fill-primary-soft-stronger" />
        <circle cx="64" cy="233" r="5" className="fill-primary" />
        <path d="M55 246a9 7 0 0 1 18 0" className="fill-primary" />
        <rect x="86" y="228" width="56" height="7" rx="3.5" className="fill-muted-foreground/40" />
        <rect x="86" y="242" width="36" height="6" rx="3" className="fill-muted-foreground/25" />
        <circle cx="160" cy="212" r="12" className="fill-success" />
        <path
          d="m154.5 212 4 4 7-8"
          className="stroke-card"
          strokeWidth="2.5"
          strokeLinecap="round"
          strokeLinejoin="round"
          fill="none"
        />
      </g>

      {/* Payments card */}
      <g>
        <rect
          x="320"
          y="60"
          width="128"
          height="92"
          rx="12"
          className="fill-card stroke-border"
          strokeWidth="1.5"
        />
        <rect x="336" y="76" width="48" height="7" rx="3.5" className="fill-muted-foreground/40" />
        <rect x="338" y="112" width="14" height="26" rx="3" className="fill-primary-soft-stronger" />
        <rect x="360" y="100" width="14" height="38" rx="3" className="fill-primary" />
        <rect x="382" y="118" width="14" height="20" rx="3" className="fill-primary-soft-stronger" />
        <rect x="404" y="94" width="14" height="44" rx="3" className="fill-primary" />
        <rect x="426" y="106" width="8" height="32" rx="3" className="fill-primary-soft-stronger" />
      </g>

      {/* Marks card */}
      <g>
        <rect
          x="340"
          y="236"
          width="108"
          height="56"
          rx="12"
          className="fill-card stroke-border"
          strokeWidth="1.5"
        />
        <text x="358" y="272" className="fill-primary text-[22px] font-bold">
          18
        </text>
        <text x="390" y="272" className="fill-muted-foreground text-[13px] font-semibold">
          /20
        </text>
      </g>

      <circle cx="96" cy="120" r="6" className="fill-primary/40" />
      <circle cx="404" cy="336" r="5" className="fill-primary/40" />
      <path d="M118 86v14M111 93h14" className="stroke-primary" strokeWidth="2.5" strokeLinecap="round" />
    </svg>
  );
}
