"use client";

import { useLocale } from "next-intl";
import { type Dispatch, type SetStateAction, useState } from "react";
import { attachmentTypeOf, contentTypeOf, uploadAttachment } from "@/lib/uploads";
import { postMessage } from "./inbox-calls";
import type { InboxContact } from "./inbox-records";
import { addTemporary, dropFailedSend, type InboxLists, temporaryMessage } from "./message-list";

export type UploadProgress = { current: number; total: number };

/** A file waiting to be sent; the key tells apart two picks of the same file. */
export type PendingFile = { key: number; file: File };

let nextKey = 0;

function failureText(failure: unknown): string {
  return failure instanceof Error ? failure.message.trim() : "";
}

/**
 * The composer's text and files and the send. The form is cleared as the send starts; a failed
 * upload or a refused send puts the text and files back and says why in the banner, and a refused
 * send also takes its temporary message out of the chat.
 */
export function useMessageSender({
  userId,
  open,
  setLists,
  setBanner,
  fallbackError,
}: {
  userId: string | null;
  open: InboxContact | null;
  setLists: Dispatch<SetStateAction<InboxLists>>;
  setBanner: (text: string | null) => void;
  fallbackError: string;
}) {
  const locale = useLocale();
  const [draft, setDraft] = useState("");
  const [files, setFiles] = useState<PendingFile[]>([]);
  const [sending, setSending] = useState(false);
  const [progress, setProgress] = useState<UploadProgress | null>(null);

  const canSend = !sending && (draft.trim() !== "" || files.length > 0);

  function restore(text: string, taken: PendingFile[], failure: unknown) {
    setDraft((typed) => (typed.trim() === "" ? text : typed));
    setFiles((added) => [...taken, ...added]);
    setBanner(failureText(failure) || fallbackError);
  }

  async function send() {
    const content = draft.trim();
    const taken = files;
    if (open === null || userId === null || sending || (content === "" && taken.length === 0)) return;
    setDraft("");
    setFiles([]);
    setBanner(null);
    setSending(true);
    try {
      const attachment: string[] = [];
      try {
        for (const [index, pending] of taken.entries()) {
          setProgress({ current: index + 1, total: taken.length });
          attachment.push(...(await uploadAttachment(pending.file)));
        }
      } catch (failure) {
        restore(content, taken, failure);
        return;
      } finally {
        setProgress(null);
      }
      const temporary = temporaryMessage({
        owner: userId,
        content,
        // Until the server's copy replaces it, the message shows the files from this computer.
        attachment: taken.map(({ file }, index) => ({
          _id: attachment[index] ?? "",
          url: URL.createObjectURL(file),
          title: file.name,
          type: attachmentTypeOf(contentTypeOf(file)),
          size: file.size,
        })),
        relationship: open._id,
        now: Date.now(),
      });
      const previousLast = open.lastMessage ?? null;
      const sent = postMessage({ content, relationship: open._id, attachment }, locale);
      setLists((shown) => addTemporary(shown, temporary));
      try {
        await sent;
      } catch (failure) {
        setLists((shown) => dropFailedSend(shown, temporary, previousLast));
        restore(content, taken, failure);
      }
    } finally {
      setSending(false);
    }
  }

  return {
    draft,
    setDraft,
    files,
    addFiles: (picked: readonly File[]) =>
      setFiles((shown) => [...shown, ...picked.map((file) => ({ key: nextKey++, file }))]),
    removeFile: (key: number) => setFiles((shown) => shown.filter((pending) => pending.key !== key)),
    sending,
    progress,
    canSend,
    send,
  };
}

export type MessageSender = ReturnType<typeof useMessageSender>;
