"use client";

import { Download, X } from "lucide-react";
import type { ReactNode } from "react";
import { Button } from "@/components/ui/button";
import { cn } from "@/lib/class-names";
import { type FormatTone, formatFileSize, formatOf, toneOf } from "./attachment-format";

const toneClasses: Record<FormatTone, string> = {
  red: "bg-error-soft text-error",
  blue: "bg-information-soft text-information",
  orange: "bg-warning-soft text-warning",
  green: "bg-success-soft text-success",
  grey: "bg-muted text-muted-foreground",
};

/** A file's format badge, coloured by kind. */
export function FormatBadge({ fileName }: { fileName?: string }) {
  const format = formatOf(fileName);
  return (
    <span
      className={cn(
        "flex h-9 w-11 shrink-0 items-center justify-center rounded-md text-[10px] font-bold",
        toneClasses[toneOf(format)],
      )}
    >
      {format || "—"}
    </span>
  );
}

/** One file: badge, name, format and size, and its action (download, or remove from the dialog). */
export function AttachmentItem({
  title,
  size,
  fallbackTitle,
  action,
}: {
  title?: string;
  size?: number | null;
  fallbackTitle: string;
  action: ReactNode;
}) {
  const format = formatOf(title);
  return (
    <li className="flex items-center gap-3 rounded-md border bg-background px-3 py-2">
      <FormatBadge fileName={title} />
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium [unicode-bidi:plaintext]">{title || fallbackTitle}</p>
        <p className="text-xs text-muted-foreground">
          {format ? `${format} · ` : ""}
          {formatFileSize(size)}
        </p>
      </div>
      {action}
    </li>
  );
}

export function RemoveFileButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Button type="button" variant="ghost" size="icon" aria-label={label} onClick={onClick}>
      <X aria-hidden />
    </Button>
  );
}

export function DownloadFileLink({ url, label, onOpen }: { url: string; label: string; onOpen: () => void }) {
  return (
    <Button variant="ghost" size="icon" asChild>
      <a
        href={url}
        target="_blank"
        rel="noopener noreferrer"
        aria-label={label}
        data-download
        onClick={(event) => {
          event.preventDefault();
          onOpen();
        }}
      >
        <Download aria-hidden />
      </a>
    </Button>
  );
}
