import type { ReactNode } from "react";
import type { Dot } from "./device-dots";
import { StatusDot } from "./status-dot";

/** One device of the panel: a dot and a title, then whatever that device shows. */
export function PanelSection({ title, dot, children }: { title: string; dot?: Dot; children?: ReactNode }) {
  return (
    <section className="flex flex-col gap-2 px-3 py-3">
      <h3 className="flex items-center gap-2 text-sm font-medium">
        {dot ? <StatusDot dot={dot} /> : null}
        {title}
      </h3>
      {children}
    </section>
  );
}

export function ErrorLine({ text }: { text: string | null }) {
  return text ? <p className="text-xs text-error">{text}</p> : null;
}

export function HintLine({ children, tone = "muted" }: { children: ReactNode; tone?: "muted" | "warning" }) {
  return (
    <p className={tone === "warning" ? "text-xs text-warning" : "text-xs text-muted-foreground"}>
      {children}
    </p>
  );
}
