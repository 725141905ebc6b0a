"use client";

import { Paperclip, SendHorizontal, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useRef } from "react";
import { Button } from "@/components/ui/button";
import { Progress } from "@/components/ui/progress";
import { Spinner } from "@/components/ui/spinner";
import { Textarea } from "@/components/ui/textarea";
import type { MessageSender } from "./use-message-sender";

/** The text, the files waiting to go with it, the upload's progress and the send button. */
export function Composer({ sender }: { sender: MessageSender }) {
  const t = useTranslations("inbox");
  const picker = useRef<HTMLInputElement>(null);
  const { progress } = sender;
  return (
    <div className="grid gap-2 border-t p-3">
      {progress !== null ? (
        <div className="grid gap-1" role="status">
          <p className="text-xs text-muted-foreground">
            {t("uploading", { current: progress.current, total: progress.total })}
          </p>
          <Progress value={((progress.current - 1) / progress.total) * 100} />
        </div>
      ) : null}
      {sender.files.length > 0 ? (
        <ul className="flex flex-wrap gap-1.5">
          {sender.files.map(({ key, file }) => (
            <li
              key={key}
              className="flex max-w-56 items-center gap-1 rounded-full border bg-muted py-0.5 ps-2.5 pe-0.5 text-xs"
            >
              <span className="truncate">{file.name}</span>
              <Button
                variant="ghost"
                size="icon"
                className="size-6 rounded-full"
                disabled={sender.sending}
                onClick={() => sender.removeFile(key)}
                aria-label={t("removeFile", { name: file.name })}
              >
                <X className="size-3" />
              </Button>
            </li>
          ))}
        </ul>
      ) : null}
      <form
        className="flex items-end gap-2"
        onSubmit={(event) => {
          event.preventDefault();
          void sender.send();
        }}
      >
        <input
          ref={picker}
          type="file"
          multiple
          hidden
          onChange={(event) => {
            sender.addFiles(Array.from(event.target.files ?? []));
            event.target.value = "";
          }}
        />
        <Button
          variant="outline"
          size="icon"
          disabled={sender.sending}
          onClick={() => picker.current?.click()}
          aria-label={t("attachFiles")}
        >
          <Paperclip />
        </Button>
        <Textarea
          value={sender.draft}
          onChange={(event) => sender.setDraft(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && !event.shiftKey && !event.nativeEvent.isComposing) {
              event.preventDefault();
              void sender.send();
            }
          }}
          placeholder={t("placeholder")}
          aria-label={t("messageField")}
          rows={1}
          className="max-h-32 min-h-9 flex-1 resize-none"
        />
        <Button type="submit" size="icon" disabled={!sender.canSend} aria-label={t("send")}>
          {sender.sending ? <Spinner /> : <SendHorizontal className="rtl:rotate-180" />}
        </Button>
      </form>
    </div>
  );
}
