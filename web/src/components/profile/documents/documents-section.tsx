"use client";

/**
 * The documents a school keeps about one user, with their files: add, edit, delete, download.
 *
 * Props:
 * - `ownerId`: the user the documents belong to (`targetUserId`).
 * - `uploadMode`: "one-by-one" (the default) uploads a save's new files in turn with a progress
 *   line; "batch" uploads them together in one call, without the line.
 *
 * A failed upload or save keeps the dialog open with its title, description and files.
 */

import type { UserDocument } from "@kelto/contract";
import { FileText, Pencil, Plus, Trash2 } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { RequestError } from "@/lib/request";
import { openAddress } from "@/lib/safe-address";
import { UploadFailure } from "@/lib/uploads";
import { ProfileEmpty, ProfileError } from "../profile-frame";
import { AttachmentItem, DownloadFileLink } from "./attachment-item";
import { DocumentDialog, type DocumentDraft } from "./document-dialog";
import { type DocumentUploadMode, type UploadProgress, uploadNewFiles } from "./upload-new-files";
import { useUserDocuments } from "./use-user-documents";

export interface DocumentsSectionProps {
  ownerId: string;
  uploadMode?: DocumentUploadMode;
}

export function DocumentsSection({ ownerId, uploadMode = "one-by-one" }: DocumentsSectionProps) {
  const t = useTranslations("userDocuments");
  const documents = useUserDocuments(ownerId);
  const [editor, setEditor] = useState<{ open: boolean; document: UserDocument | null }>({
    open: false,
    document: null,
  });
  const [saving, setSaving] = useState(false);
  const [progress, setProgress] = useState<UploadProgress | null>(null);
  const [deleting, setDeleting] = useState<UserDocument | null>(null);

  async function save(draft: DocumentDraft): Promise<boolean> {
    setSaving(true);
    try {
      let added: string[];
      try {
        added = await uploadNewFiles(draft.files, uploadMode, setProgress);
      } catch (error) {
        alert({
          status: "error",
          // A file the platform refused is told in its words; one that got no answer, in ours.
          message: error instanceof UploadFailure ? error.message : t("uploadFailed"),
          position: "top-center",
        });
        return false;
      }
      const fields = {
        title: draft.title.trim(),
        description: draft.description.trim(),
        attachments: [...draft.kept.map((file) => file._id), ...added],
      };
      const target = editor.document;
      const saved =
        target === null
          ? await documents.add.mutateAsync({ targetUserId: ownerId, ...fields })
          : await documents.update.mutateAsync({ documentId: target._id, ...fields });
      if (!saved.succeeded) return false;
      documents.reload();
      return true;
    } catch (error) {
      // The REST client has shown a refusal; a request that got no answer it has not.
      if (!(error instanceof RequestError && error.failure === "business"))
        alert({ status: "error", message: t("notSaved"), position: "top-center" });
      return false;
    } finally {
      setSaving(false);
    }
  }

  function confirmDelete() {
    if (deleting === null) return;
    documents.remove.mutate(
      { documentId: deleting._id },
      {
        onSuccess: ({ succeeded }) => {
          if (!succeeded) return;
          setDeleting(null);
          documents.reload();
        },
      },
    );
  }

  return (
    <section className="flex flex-col gap-4" aria-labelledby="documents-heading">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h2 id="documents-heading" className="text-base font-semibold">
          {t("documents")}
        </h2>
        <Button size="sm" onClick={() => setEditor({ open: true, document: null })}>
          <Plus aria-hidden />
          {t("addDocument")}
        </Button>
      </div>
      {documents.state === "loading" ? (
        <div className="flex justify-center py-10">
          <Spinner label={t("loading")} />
        </div>
      ) : documents.state === "error" ? (
        <ProfileError />
      ) : documents.documents.length === 0 ? (
        <ProfileEmpty>{t("noDocuments")}</ProfileEmpty>
      ) : (
        <ul className="flex flex-col gap-3">
          {documents.documents.map((document) => (
            <li key={document._id} className="flex flex-col gap-3 rounded-lg border bg-card p-4">
              <div className="flex items-start gap-3">
                <span className="flex size-9 shrink-0 items-center justify-center rounded-md bg-primary-soft text-primary">
                  <FileText className="size-4" aria-hidden />
                </span>
                <div className="min-w-0 flex-1">
                  <h3 className="font-medium [unicode-bidi:plaintext]">{document.title}</h3>
                  {document.description ? (
                    <p className="text-sm text-muted-foreground [unicode-bidi:plaintext]">
                      {document.description}
                    </p>
                  ) : null}
                </div>
                <Button
                  variant="ghost"
                  size="icon"
                  aria-label={t("editNamed", { title: document.title })}
                  onClick={() => setEditor({ open: true, document })}
                >
                  <Pencil aria-hidden />
                </Button>
                <Button
                  variant="ghost"
                  size="icon"
                  className="text-error hover:text-error"
                  aria-label={t("deleteNamed", { title: document.title })}
                  onClick={() => setDeleting(document)}
                >
                  <Trash2 aria-hidden />
                </Button>
              </div>
              {document.attachments.length === 0 ? (
                <p className="text-xs text-muted-foreground">{t("noFiles")}</p>
              ) : (
                <ul className="flex flex-col gap-1.5">
                  {document.attachments.map((file) => (
                    <AttachmentItem
                      key={file._id}
                      title={file.title}
                      size={file.size}
                      fallbackTitle={t("file")}
                      action={
                        <DownloadFileLink
                          url={file.url}
                          label={t("download", { name: file.title || t("file") })}
                          onOpen={() => void openAddress(file.url)}
                        />
                      }
                    />
                  ))}
                </ul>
              )}
            </li>
          ))}
        </ul>
      )}
      <DocumentDialog
        open={editor.open}
        onOpenChange={(open) => setEditor((current) => ({ ...current, open }))}
        document={editor.document}
        saving={saving}
        progress={uploadMode === "one-by-one" ? progress : null}
        onSave={save}
      />
      <AlertDialog open={deleting !== null} onOpenChange={(open) => (open ? undefined : setDeleting(null))}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("deleteDocument")}</AlertDialogTitle>
            <AlertDialogDescription>{t("deleteConfirm")}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t("cancel")}</AlertDialogCancel>
            <Button variant="destructive" disabled={documents.remove.isPending} onClick={confirmDelete}>
              {documents.remove.isPending ? <Spinner /> : null}
              {t("delete")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </section>
  );
}
