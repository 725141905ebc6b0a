import { Download, Plus } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "@/components/ui/button";

export interface ListPageHeaderProps {
  title: string;
  description?: string;
  /** The export button shows only when this is not empty. */
  exportLabel?: string;
  onExport?: () => void;
  createLabel?: string;
  onCreate?: () => void;
  /** A page's own buttons, shown before the create button. */
  children?: ReactNode;
}

export function ListPageHeader({
  title,
  description,
  exportLabel,
  onExport,
  createLabel,
  onCreate,
  children,
}: ListPageHeaderProps) {
  return (
    <header className="flex flex-wrap items-end justify-between gap-4 border-b pb-4">
      <div className="min-w-0">
        <h1 className="text-xl font-semibold tracking-tight">{title}</h1>
        {description ? <p className="mt-1 text-sm text-muted-foreground">{description}</p> : null}
      </div>
      <div className="flex items-center gap-2">
        {exportLabel ? (
          <Button variant="outline" onClick={onExport}>
            <Download aria-hidden />
            {exportLabel}
          </Button>
        ) : null}
        {children}
        {createLabel ? (
          <Button onClick={onCreate}>
            <Plus aria-hidden />
            {createLabel}
          </Button>
        ) : null}
      </div>
    </header>
  );
}
