"use client";

import type { DocumentAttachment, UserDocument } from "@kelto/contract";
import { Upload } from "lucide-react";
import { useTranslations } from "next-intl";
import { type DragEvent, useId, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Progress } from "@/components/ui/progress";
import { Spinner } from "@/components/ui/spinner";
import { Textarea } from "@/components/ui/textarea";
import { cn } from "@/lib/class-names";
import { AttachmentItem, RemoveFileButton } from "./attachment-item";
import type { UploadProgress } from "./upload-new-files";

export interface DocumentDraft {
  title: string;
  description: string;
  kept: DocumentAttachment[];
  files: File[];
}

export interface DocumentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The document being edited; null adds one. */
  document: UserDocument | null;
  saving: boolean;
  progress: UploadProgress | null;
  /** Resolves true when saved; the dialog then closes. Otherwise it stays with its input. */
  onSave: (draft: DocumentDraft) => Promise<boolean>;
}

/** Adds or edits a document: its title, description, kept attachments and new files. */
export function DocumentDialog({
  open,
  onOpenChange,
  document,
  saving,
  progress,
  onSave,
}: DocumentDialogProps) {
  return (
    <Dialog open={open} onOpenChange={(next) => (saving ? undefined : onOpenChange(next))}>
      {open ? (
        <DocumentForm
          key={document?._id ?? "new"}
          document={document}
          saving={saving}
          progress={progress}
          onSave={onSave}
          close={() => onOpenChange(false)}
        />
      ) : null}
    </Dialog>
  );
}

function DocumentForm({
  document,
  saving,
  progress,
  onSave,
  close,
}: Omit<DocumentDialogProps, "open" | "onOpenChange"> & { close: () => void }) {
  const t = useTranslations("userDocuments");
  const [title, setTitle] = useState(document?.title ?? "");
  const [description, setDescription] = useState(document?.description ?? "");
  const [kept, setKept] = useState<DocumentAttachment[]>(document?.attachments ?? []);
  const [files, setFiles] = useState<File[]>([]);
  const [dragging, setDragging] = useState(false);
  const picker = useRef<HTMLInputElement>(null);
  const ids = useId();
  const editing = document !== null;

  function addFiles(list: FileList | null) {
    if (list === null || list.length === 0) return;
    const added = Array.from(list);
    setFiles((current) => [...current, ...added]);
  }

  function drop(event: DragEvent) {
    event.preventDefault();
    setDragging(false);
    if (!saving) addFiles(event.dataTransfer.files);
  }

  async function save() {
    if (title.trim() === "" || saving) return;
    const saved = await onSave({ title, description, kept, files });
    if (saved) close();
  }

  return (
    <DialogContent className="max-w-lg">
      <DialogHeader>
        <DialogTitle>{editing ? t("editDocument") : t("addDocument")}</DialogTitle>
        <DialogDescription>{editing ? t("editDescription") : t("addDescription")}</DialogDescription>
      </DialogHeader>
      <form
        className="flex flex-col gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <div className="flex flex-col gap-1.5">
          <Label htmlFor={`${ids}-title`}>{t("title")}</Label>
          <Input
            id={`${ids}-title`}
            value={title}
            placeholder={t("titlePlaceholder")}
            onChange={(event) => setTitle(event.target.value)}
            required
          />
        </div>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor={`${ids}-description`}>{t("description")}</Label>
          <Textarea
            id={`${ids}-description`}
            value={description}
            placeholder={t("descriptionPlaceholder")}
            onChange={(event) => setDescription(event.target.value)}
          />
        </div>
        {kept.length > 0 ? (
          <div className="flex flex-col gap-1.5">
            <span className="text-sm font-medium">{t("currentAttachments")}</span>
            <ul className="flex flex-col gap-1.5">
              {kept.map((file) => (
                <AttachmentItem
                  key={file._id}
                  title={file.title}
                  size={file.size}
                  fallbackTitle={t("file")}
                  action={
                    <RemoveFileButton
                      label={t("removeFile", { name: file.title ?? t("file") })}
                      onClick={() => setKept((current) => current.filter((item) => item._id !== file._id))}
                    />
                  }
                />
              ))}
            </ul>
          </div>
        ) : null}
        {files.length > 0 ? (
          <div className="flex flex-col gap-1.5">
            <span className="text-sm font-medium">{t("newFiles")}</span>
            <ul className="flex flex-col gap-1.5">
              {files.map((file, index) => (
                <AttachmentItem
                  // biome-ignore lint/suspicious/noArrayIndexKey: two picked files may share a name
                  key={`${index}-${file.name}`}
                  title={file.name}
                  size={file.size}
                  fallbackTitle={t("file")}
                  action={
                    <RemoveFileButton
                      label={t("removeFile", { name: file.name })}
                      onClick={() => setFiles((current) => current.filter((_, at) => at !== index))}
                    />
                  }
                />
              ))}
            </ul>
          </div>
        ) : null}
        <button
          type="button"
          disabled={saving}
          onClick={() => picker.current?.click()}
          onDragOver={(event) => {
            event.preventDefault();
            setDragging(true);
          }}
          onDragLeave={() => setDragging(false)}
          onDrop={drop}
          className={cn(
            "flex flex-col items-center gap-2 rounded-lg border-2 border-dashed px-4 py-6 text-sm text-muted-foreground transition-colors",
            "hover:border-primary hover:text-primary focus-visible:outline-2 focus-visible:outline-ring",
            dragging && "border-primary bg-primary-soft text-primary",
          )}
        >
          <Upload className="size-5" aria-hidden />
          {t("dropFiles")}
        </button>
        <input
          ref={picker}
          type="file"
          multiple
          hidden
          aria-label={t("dropFiles")}
          data-testid="document-files"
          onChange={(event) => {
            addFiles(event.target.files);
            event.target.value = "";
          }}
        />
        {progress !== null ? (
          <div className="flex flex-col gap-1.5" aria-live="polite">
            <span className="text-xs text-muted-foreground">
              {t("uploading", { current: progress.current, count: progress.count })}
            </span>
            <Progress value={((progress.current - 1) / progress.count) * 100} />
          </div>
        ) : null}
        <DialogFooter>
          <Button type="button" variant="outline" onClick={close} disabled={saving}>
            {t("cancel")}
          </Button>
          <Button type="submit" disabled={saving || title.trim() === ""}>
            {saving ? <Spinner /> : null}
            {editing ? t("save") : t("addDocument")}
          </Button>
        </DialogFooter>
      </form>
    </DialogContent>
  );
}
