import { ChevronRight, type LucideIcon } from "lucide-react";
import { cn } from "@/lib/class-names";

export type ShortcutTone = "red" | "green" | "blue" | "purple" | "orange";

const tones: Record<ShortcutTone, string> = {
  red: "bg-error-soft text-error",
  green: "bg-success-soft text-success",
  blue: "bg-information-soft text-information",
  purple: "bg-feature-soft text-feature",
  orange: "bg-warning-soft text-warning",
};

/** A card that loads another page: a coloured drawing, a label and what the page is for. */
export function ShortcutCard({
  href,
  label,
  description,
  icon: Icon,
  tone,
}: {
  href: string;
  label: string;
  description: string;
  icon: LucideIcon;
  tone: ShortcutTone;
}) {
  return (
    <a
      href={href}
      className="group flex items-center gap-3 rounded-lg border p-3 transition-colors hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
    >
      <span className={cn("flex size-11 shrink-0 items-center justify-center rounded-lg", tones[tone])}>
        <Icon className="size-6" strokeWidth={1.5} aria-hidden />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block truncate text-sm font-medium">{label}</span>
        <span className="line-clamp-2 text-xs text-muted-foreground">{description}</span>
      </span>
      <ChevronRight
        className="size-4 shrink-0 text-muted-foreground transition-transform group-hover:translate-x-0.5 rtl:rotate-180 rtl:group-hover:-translate-x-0.5"
        aria-hidden
      />
    </a>
  );
}
