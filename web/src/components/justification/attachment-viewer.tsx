"use client";

import type { AttendanceAttachment } from "@kelto/contract";
import { ChevronLeft, ChevronRight, Download, FileText, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { Dialog as DialogPrimitive } from "radix-ui";
import { useMemo, useState } from "react";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { overlayClasses } from "@/components/ui/dialog";
import { attachmentSize, type ShownAttachment, shownAttachment, wrapIndex } from "./attachment-kinds";
import { downloadAttachment } from "./download-attachment";

export type AttachmentViewerProps = {
  attachments: readonly AttendanceAttachment[];
  /** Replaces the file download, for screens that keep files elsewhere (tests, the inbox's own store). */
  onDownload?: (attachment: ShownAttachment) => void;
  /** "row": four tiles across; "message": one tile for a single picture, else two columns. */
  imageGrid?: "row" | "message";
  /** "stacked": every video as a player; "browsed": one player with previous and next between them. */
  videoLayout?: "stacked" | "browsed";
};

const gridLimit = 4;

/**
 * A justification's documents: pictures as a grid of at most four opening a full-screen viewer,
 * videos as players, and other files as rows with their format, size and a download button.
 */
export function AttachmentViewer({
  attachments,
  onDownload,
  imageGrid = "row",
  videoLayout = "stacked",
}: AttachmentViewerProps) {
  const t = useTranslations("calendar.attachments");
  const shown = useMemo(
    () =>
      attachments.flatMap((entry, position) => {
        const attachment = shownAttachment(entry, t("file"));
        // The same file may be attached twice: its place in the list tells the two apart.
        return attachment === null ? [] : [{ ...attachment, key: `${position}:${attachment.url}` }];
      }),
    [attachments, t],
  );
  const images = shown.filter((entry) => entry.kind === "image");
  const videos = shown.filter((entry) => entry.kind === "video");
  const files = shown.filter((entry) => entry.kind === "file");
  const [viewing, setViewing] = useState<number | null>(null);
  const download = (entry: ShownAttachment) =>
    onDownload ? onDownload(entry) : void downloadAttachment(entry.url, entry.title);

  if (shown.length === 0) return null;
  const hidden = images.length - gridLimit;
  return (
    <div className="grid gap-3">
      {images.length > 0 ? (
        <ul
          className={
            imageGrid === "row"
              ? "grid grid-cols-4 gap-2"
              : images.length === 1
                ? "grid w-64 max-w-full grid-cols-1"
                : "grid w-64 max-w-full grid-cols-2 gap-1.5"
          }
        >
          {images.slice(0, gridLimit).map((image, index) => (
            <li key={image.key}>
              <button
                type="button"
                onClick={() => setViewing(index)}
                aria-label={t("open", { title: image.title })}
                className="relative block aspect-square w-full overflow-hidden rounded-md border bg-muted focus-visible:outline-2 focus-visible:outline-ring"
              >
                {/* biome-ignore lint/performance/noImgElement: the export has no image optimiser */}
                <img src={image.url} alt={image.title} className="size-full object-cover" loading="lazy" />
                {index === gridLimit - 1 && hidden > 0 ? (
                  <span className="absolute inset-0 flex items-center justify-center bg-black/55 text-lg font-semibold text-white">
                    +{hidden}
                  </span>
                ) : null}
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      {videoLayout === "browsed" && videos.length > 1 ? (
        <VideoBrowser videos={videos} />
      ) : (
        videos.map((video) => <VideoPlayer key={video.key} video={video} />)
      )}
      {files.length > 0 ? (
        <ul className="grid gap-1.5">
          {files.map((file) => (
            <li key={file.key} className="flex items-center gap-3 rounded-md border px-3 py-2">
              <FileText className="size-4 shrink-0 text-muted-foreground" aria-hidden />
              <Badge variant="secondary">{file.format}</Badge>
              <div className="min-w-0 flex-1">
                <p className="truncate text-sm font-medium">{file.title}</p>
                <p className="text-xs text-muted-foreground">
                  {file.format} · {attachmentSize(file.size)}
                </p>
              </div>
              <Button
                variant="ghost"
                size="icon"
                onClick={() => download(file)}
                aria-label={t("download", { title: file.title })}
              >
                <Download />
              </Button>
            </li>
          ))}
        </ul>
      ) : null}
      <ImageViewer images={images} index={viewing} onIndexChange={setViewing} onDownload={download} />
    </div>
  );
}

function ImageViewer({
  images,
  index,
  onIndexChange,
  onDownload,
}: {
  images: ShownAttachment[];
  index: number | null;
  onIndexChange: (index: number | null) => void;
  onDownload: (attachment: ShownAttachment) => void;
}) {
  const t = useTranslations("calendar.attachments");
  const image = index === null ? undefined : images[index];
  const step = (by: number) => index !== null && onIndexChange(wrapIndex(index, by, images.length));
  return (
    <DialogPrimitive.Root open={image !== undefined} onOpenChange={(open) => !open && onIndexChange(null)}>
      <DialogPrimitive.Portal>
        <DialogPrimitive.Overlay className={overlayClasses} />
        <DialogPrimitive.Content
          className="fixed inset-0 z-50 flex flex-col bg-black/90 text-white outline-none"
          onKeyDown={(event) => {
            if (event.key === "ArrowRight") step(document.dir === "rtl" ? -1 : 1);
            if (event.key === "ArrowLeft") step(document.dir === "rtl" ? 1 : -1);
          }}
        >
          <div className="flex items-center gap-2 p-3">
            <DialogPrimitive.Title className="min-w-0 flex-1 truncate text-sm font-medium">
              {image?.title}
            </DialogPrimitive.Title>
            <DialogPrimitive.Description className="text-sm tabular-nums" dir="ltr">
              {(index ?? 0) + 1} / {images.length}
            </DialogPrimitive.Description>
            <Button
              variant="ghost"
              size="icon"
              className="text-white hover:bg-white/15"
              onClick={() => image && onDownload(image)}
              aria-label={t("download", { title: image?.title ?? "" })}
            >
              <Download />
            </Button>
            <DialogPrimitive.Close asChild>
              <Button
                variant="ghost"
                size="icon"
                className="text-white hover:bg-white/15"
                aria-label={t("close")}
              >
                <X />
              </Button>
            </DialogPrimitive.Close>
          </div>
          {/* biome-ignore lint/a11y/noStaticElementInteractions: the close button and Escape do the same for keyboards */}
          {/* biome-ignore lint/a11y/useKeyWithClickEvents: the close button and Escape do the same for keyboards */}
          <div
            className="relative flex min-h-0 flex-1 items-center justify-center p-4"
            onClick={(event) => event.target === event.currentTarget && onIndexChange(null)}
          >
            {image ? (
              // biome-ignore lint/performance/noImgElement: the export has no image optimiser
              <img src={image.url} alt={image.title} className="max-h-full max-w-full object-contain" />
            ) : null}
            {images.length > 1 ? (
              <>
                <Button
                  variant="ghost"
                  size="icon"
                  className="absolute start-3 text-white hover:bg-white/15"
                  onClick={() => step(-1)}
                  aria-label={t("previous")}
                >
                  <ChevronLeft className="rtl:rotate-180" />
                </Button>
                <Button
                  variant="ghost"
                  size="icon"
                  className="absolute end-3 text-white hover:bg-white/15"
                  onClick={() => step(1)}
                  aria-label={t("next")}
                >
                  <ChevronRight className="rtl:rotate-180" />
                </Button>
              </>
            ) : null}
          </div>
        </DialogPrimitive.Content>
      </DialogPrimitive.Portal>
    </DialogPrimitive.Root>
  );
}

type KeyedAttachment = ShownAttachment & { key: string };

function VideoPlayer({ video }: { video: KeyedAttachment }) {
  return (
    // biome-ignore lint/a11y/useMediaCaption: attached videos come without captions
    <video
      src={video.url}
      controls
      preload="metadata"
      aria-label={video.title}
      className="max-h-64 w-full rounded-md border bg-black"
    />
  );
}

/** One video at a time, with previous and next going round the list. */
function VideoBrowser({ videos }: { videos: readonly KeyedAttachment[] }) {
  const t = useTranslations("calendar.attachments");
  const [index, setIndex] = useState(0);
  const current = videos[Math.min(index, videos.length - 1)] as KeyedAttachment;
  const step = (by: number) => setIndex((at) => wrapIndex(at, by, videos.length));
  return (
    <div className="grid gap-1.5">
      <VideoPlayer key={current.key} video={current} />
      <div className="flex items-center justify-between gap-2">
        <Button variant="outline" size="icon" onClick={() => step(-1)} aria-label={t("previous")}>
          <ChevronLeft className="rtl:rotate-180" />
        </Button>
        <p className="min-w-0 truncate text-sm text-muted-foreground">
          {current.title} ·{" "}
          <span className="tabular-nums" dir="ltr">
            {index + 1} / {videos.length}
          </span>
        </p>
        <Button variant="outline" size="icon" onClick={() => step(1)} aria-label={t("next")}>
          <ChevronRight className="rtl:rotate-180" />
        </Button>
      </div>
    </div>
  );
}
