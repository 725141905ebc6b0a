"use client";

import { Check, Pencil, Trash2, X } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import { AttachmentViewer } from "@/components/justification";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { cn } from "@/lib/class-names";
import type { InboxMessage } from "./inbox-records";
import { isTemporary } from "./message-list";
import { dateLocaleOf } from "./message-times";

/** One message: own ones on the end side in the accent colour; the text is shown as text, never as markup. */
export function MessageBubble({
  message,
  own,
  showTime,
  onEdit,
  onDelete,
}: {
  message: InboxMessage;
  own: boolean;
  showTime: boolean;
  onEdit: (content: string) => void;
  onDelete: () => void;
}) {
  const t = useTranslations("inbox");
  const locale = useLocale();
  const [editing, setEditing] = useState<string | null>(null);
  const editable = own && !isTemporary(message);

  function confirm() {
    const text = (editing ?? "").trim();
    setEditing(null);
    if (text !== "") onEdit(text);
  }

  return (
    <div className={cn("group flex flex-col", own ? "items-end" : "items-start")}>
      <div className={cn("flex max-w-[80%] items-center gap-1", own && "flex-row-reverse")}>
        <div
          className={cn(
            "grid min-w-0 gap-2 rounded-2xl px-3 py-2 text-sm",
            own ? "rounded-ee-sm bg-primary text-primary-foreground" : "rounded-es-sm bg-muted",
          )}
        >
          {editing !== null ? (
            <form
              className="flex items-center gap-1"
              onSubmit={(event) => {
                event.preventDefault();
                confirm();
              }}
            >
              <Input
                value={editing}
                onChange={(event) => setEditing(event.target.value)}
                aria-label={t("editField")}
                className="h-8 min-w-48 bg-card text-foreground"
                autoFocus
                onKeyDown={(event) => event.key === "Escape" && setEditing(null)}
              />
              <Button
                type="submit"
                size="icon"
                variant="secondary"
                className="size-8"
                aria-label={t("saveEdit")}
              >
                <Check />
              </Button>
              <Button
                size="icon"
                variant="secondary"
                className="size-8"
                onClick={() => setEditing(null)}
                aria-label={t("cancelEdit")}
              >
                <X />
              </Button>
            </form>
          ) : message.content !== "" ? (
            <p dir="auto" className="text-start wrap-anywhere whitespace-pre-wrap">
              {message.content}
            </p>
          ) : null}
          {message.attachment.length > 0 ? (
            // Files keep the card's colours, so their details stay readable on the accent colour.
            <div className={cn(own && "rounded-lg bg-card p-1 text-foreground")}>
              <AttachmentViewer attachments={message.attachment} imageGrid="message" />
            </div>
          ) : null}
          {message.editedAt != null ? (
            <span
              className={cn(
                "text-[0.7rem] italic",
                own ? "text-primary-foreground/80" : "text-muted-foreground",
              )}
            >
              {t("edited")}
            </span>
          ) : null}
        </div>
        {editable && editing === null ? (
          <div className="flex opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
            <Button
              variant="ghost"
              size="icon"
              className="size-7"
              onClick={() => setEditing(message.content)}
              aria-label={t("editMessage")}
            >
              <Pencil className="size-3.5" />
            </Button>
            <Button
              variant="ghost"
              size="icon"
              className="size-7"
              onClick={onDelete}
              aria-label={t("deleteMessage")}
            >
              <Trash2 className="size-3.5" />
            </Button>
          </div>
        ) : null}
      </div>
      {showTime ? (
        <time
          dateTime={new Date(message._creationTime).toISOString()}
          className="mt-0.5 px-1 text-[0.7rem] text-muted-foreground tabular-nums"
        >
          {new Intl.DateTimeFormat(dateLocaleOf(locale), { hour: "2-digit", minute: "2-digit" }).format(
            message._creationTime,
          )}
        </time>
      ) : null}
    </div>
  );
}
