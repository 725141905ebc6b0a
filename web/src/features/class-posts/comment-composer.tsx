"use client";

import { ImageIcon, Paperclip, Send, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { type RefObject, useEffect, useMemo, useRef } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";

const fileTypes = "image/*,video/*,audio/*,.pdf,.doc,.docx,.xls,.xlsx,.ppt,.pptx,.txt,.zip";

export type CommentComposerProps = {
  text: string;
  onText: (text: string) => void;
  files: File[];
  onFiles: (files: File[]) => void;
  replyingTo: string | null;
  onCancelReply: () => void;
  sending: boolean;
  /** "Uploading file 1 of 2..." while files go up. */
  status: string | null;
  onSend: () => void;
  inputRef: RefObject<HTMLInputElement | null>;
};

function FileChip({ file, onRemove, label }: { file: File; onRemove: () => void; label: string }) {
  const preview = useMemo(
    () =>
      file.type.startsWith("image/") && typeof URL.createObjectURL === "function"
        ? URL.createObjectURL(file)
        : null,
    [file],
  );
  useEffect(() => () => (preview ? URL.revokeObjectURL(preview) : undefined), [preview]);
  return (
    <li className="flex items-center gap-1.5 rounded-full border bg-card py-0.5 ps-1 pe-0.5 text-xs">
      {preview ? (
        // biome-ignore lint/performance/noImgElement: a local preview, nothing to optimise
        <img src={preview} alt="" className="size-5 rounded-full object-cover" />
      ) : (
        <Paperclip className="size-3.5 text-muted-foreground" aria-hidden />
      )}
      <span className="max-w-32 truncate">{file.name}</span>
      <Button variant="ghost" size="icon" className="size-5" onClick={onRemove} aria-label={label}>
        <X className="size-3" />
      </Button>
    </li>
  );
}

/** The comment field: text, files, images, the reply target, and send. */
export function CommentComposer(props: CommentComposerProps) {
  const t = useTranslations("classPosts.comments");
  const te = useTranslations("classPosts.editor");
  const anyFile = useRef<HTMLInputElement>(null);
  const images = useRef<HTMLInputElement>(null);
  const { text, files, sending } = props;
  const blank = text.trim() === "" && files.length === 0;
  const add = (list: FileList | null) => {
    if (list && list.length > 0) props.onFiles([...files, ...Array.from(list)]);
  };
  return (
    <div className="grid gap-2 border-t p-3">
      {props.replyingTo !== null ? (
        <p className="flex items-center gap-1 text-xs text-muted-foreground">
          <span>
            {t("replyingTo")}
            <span className="font-medium text-foreground">{props.replyingTo}</span>
          </span>
          <Button
            variant="ghost"
            size="icon"
            className="size-5"
            onClick={props.onCancelReply}
            aria-label={t("cancelReply")}
          >
            <X className="size-3" />
          </Button>
        </p>
      ) : null}
      {files.length > 0 ? (
        <ul className="flex flex-wrap gap-1.5">
          {files.map((file, index) => (
            <FileChip
              key={`${file.name}:${file.size}:${file.lastModified}`}
              file={file}
              label={te("removeFile", { name: file.name })}
              onRemove={() => props.onFiles(files.filter((_, at) => at !== index))}
            />
          ))}
        </ul>
      ) : null}
      {props.status ? <p className="text-xs text-muted-foreground">{props.status}</p> : null}
      <div className="flex items-center gap-1">
        <Input
          ref={props.inputRef}
          value={text}
          placeholder={t("placeholder")}
          aria-label={t("placeholder")}
          onChange={(event) => props.onText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && !event.shiftKey) {
              event.preventDefault();
              if (!blank && !sending) props.onSend();
            }
          }}
          disabled={sending}
        />
        <Button
          variant="ghost"
          size="icon"
          onClick={() => anyFile.current?.click()}
          aria-label={t("attachFile")}
          disabled={sending}
        >
          <Paperclip />
        </Button>
        <Button
          variant="ghost"
          size="icon"
          onClick={() => images.current?.click()}
          aria-label={t("attachImage")}
          disabled={sending}
        >
          <ImageIcon />
        </Button>
        <Button size="icon" onClick={props.onSend} disabled={blank || sending} aria-label={t("send")}>
          <Send className="rtl:-scale-x-100" />
        </Button>
        {[
          { ref: anyFile, accept: fileTypes },
          { ref: images, accept: "image/*" },
        ].map((chooser) => (
          <input
            key={chooser.accept}
            ref={chooser.ref}
            type="file"
            multiple
            accept={chooser.accept}
            className="sr-only"
            tabIndex={-1}
            aria-hidden
            onChange={(event) => {
              add(event.target.files);
              event.target.value = "";
            }}
          />
        ))}
      </div>
    </div>
  );
}
