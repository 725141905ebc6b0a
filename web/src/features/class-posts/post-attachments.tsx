"use client";

import type { PostAttachment } from "@kelto/contract";
import { AttachmentViewer } from "@/components/justification";

/** A post's or comment's files, without those the server marks as deleted. */
export function PostAttachments({
  attachments,
}: {
  attachments: readonly PostAttachment[] | null | undefined;
}) {
  const shown = (attachments ?? []).filter((attachment) => attachment.isDeleted !== true);
  if (shown.length === 0) return null;
  return <AttachmentViewer attachments={shown} />;
}
