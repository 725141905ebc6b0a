import { uploadFiles } from "@/lib/uploads";

/** "one-by-one": each file in turn, with its number shown; "batch": all together in one call. */
export type DocumentUploadMode = "one-by-one" | "batch";

export interface UploadProgress {
  /** 1-based number of the file being uploaded. */
  current: number;
  count: number;
}

type Upload = (files: File | readonly File[]) => Promise<string[]>;

/** Registers attachments: the mode of the upload helper that answers attachment ids. */
const registeredUpload: Upload = (files) => uploadFiles(files, 3);

/**
 * Uploads a document's new files as attachments and answers their ids in file order. The first
 * failure rejects, and nothing after it is uploaded: the caller keeps its dialog and files.
 */
export async function uploadNewFiles(
  files: readonly File[],
  mode: DocumentUploadMode,
  onProgress: (progress: UploadProgress | null) => void = () => {},
  upload: Upload = registeredUpload,
): Promise<string[]> {
  if (files.length === 0) return [];
  if (mode === "batch") return upload(files);
  const ids: string[] = [];
  try {
    for (const [index, file] of files.entries()) {
      onProgress({ current: index + 1, count: files.length });
      ids.push(...(await upload(file)));
    }
  } finally {
    onProgress(null);
  }
  return ids;
}
