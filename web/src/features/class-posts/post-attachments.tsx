"use client";

import type { PostAttachment } from "@kelto/contract";
import { Download, Link2, MapPin } from "lucide-react";
import { useTranslations } from "next-intl";
import { AttachmentViewer } from "@/components/justification";
import { downloadAttachment } from "@/components/justification/download-attachment";
import { Button } from "@/components/ui/button";
import { shownAddress } from "./content-pieces";

const own = new Set(["gif", "audio", "link", "location"]);

/**
 * A post's or comment's files, without those the server marks as deleted: pictures, videos and
 * documents in the shared viewer; GIFs with their mark, audio as a player, links and places as links.
 */
export function PostAttachments({
  attachments,
}: {
  attachments: readonly PostAttachment[] | null | undefined;
}) {
  const t = useTranslations("classPosts");
  const shown = (attachments ?? []).filter((attachment) => attachment.isDeleted !== true);
  if (shown.length === 0) return null;
  const viewed = shown.filter((attachment) => !own.has(attachment.type ?? ""));
  const titleOf = (attachment: PostAttachment) => attachment.title || attachment.name || t("file");
  return (
    <div className="grid gap-2">
      {viewed.length > 0 ? <AttachmentViewer attachments={viewed} videoLayout="browsed" /> : null}
      {shown.some((attachment) => attachment.type === "gif") ? (
        <ul className="grid grid-cols-4 gap-2">
          {shown
            .filter((attachment) => attachment.type === "gif")
            .map((gif, index) => (
              <li
                key={gif._id ?? `${index}:${gif.url}`}
                className="relative overflow-hidden rounded-md border bg-muted"
              >
                {/* biome-ignore lint/performance/noImgElement: the export has no image optimiser */}
                <img
                  src={gif.url}
                  alt={titleOf(gif)}
                  className="aspect-square size-full object-cover"
                  loading="lazy"
                />
                <span className="absolute start-1.5 top-1.5 rounded bg-black/60 px-1 text-[10px] font-semibold text-white">
                  {t("gif")}
                </span>
              </li>
            ))}
        </ul>
      ) : null}
      {shown
        .filter((attachment) => attachment.type === "audio")
        .map((audio, index) => (
          <div key={audio._id ?? `${index}:${audio.url}`} className="flex items-center gap-2">
            {/* biome-ignore lint/a11y/useMediaCaption: recorded messages come without captions */}
            <audio
              src={audio.url}
              controls
              preload="metadata"
              aria-label={titleOf(audio)}
              className="min-w-0 flex-1"
            />
            <Button
              variant="ghost"
              size="icon"
              onClick={() => void downloadAttachment(audio.url, titleOf(audio))}
              aria-label={t("download", { title: titleOf(audio) })}
            >
              <Download />
            </Button>
          </div>
        ))}
      {shown
        .filter((attachment) => attachment.type === "link" || attachment.type === "location")
        .map((place, index) => {
          const Icon = place.type === "link" ? Link2 : MapPin;
          return (
            <a
              key={place._id ?? `${index}:${place.url}`}
              href={place.url}
              target="_blank"
              rel="noopener noreferrer"
              className="flex items-center gap-2 rounded-md border px-3 py-2 text-sm hover:bg-accent"
            >
              <Icon className="size-4 shrink-0 text-muted-foreground" aria-hidden />
              <span className="min-w-0 flex-1">
                <span className="block truncate font-medium">{titleOf(place)}</span>
                {place.type === "link" ? (
                  <span className="block truncate text-xs text-muted-foreground">
                    {shownAddress(place.url)}
                  </span>
                ) : null}
              </span>
            </a>
          );
        })}
    </div>
  );
}
