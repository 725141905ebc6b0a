import { uploadAttachment } from "@/lib/uploads";

/** A file that could not be stored: what was being sent stops, and the user is told which file. */
export class UploadFailure extends Error {
  constructor(
    readonly fileName: string,
    cause: unknown,
  ) {
    super(`${fileName}: ${cause instanceof Error ? cause.message : String(cause)}`);
  }
}

/**
 * Stores files one after another as attachments and returns their ids in order. The first file that
 * fails stops the rest, so a post or comment never goes out without a file the user chose.
 */
export async function uploadInTurn(
  files: readonly File[],
  onProgress: (current: number, total: number) => void,
  upload: (file: File) => Promise<string[]> = uploadAttachment,
): Promise<string[]> {
  const ids: string[] = [];
  for (const [index, file] of files.entries()) {
    onProgress(index + 1, files.length);
    try {
      ids.push(...(await upload(file)));
    } catch (failure) {
      throw new UploadFailure(file.name, failure);
    }
  }
  return ids;
}
