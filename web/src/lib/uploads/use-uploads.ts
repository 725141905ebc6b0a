import { useMutation } from "@tanstack/react-query";
import { type UploadMode, uploadFiles } from "./upload-files";

type UploadActions = { onSuccess?: (result: string[]) => void; onError?: (error: Error) => void };

export function useUploadFiles(mode: UploadMode, { onSuccess, onError }: UploadActions = {}) {
  return useMutation<string[], Error, File | readonly File[]>({
    mutationFn: (files) => uploadFiles(files, mode),
    ...(onSuccess ? { onSuccess: (result) => onSuccess(result) } : {}),
    ...(onError ? { onError: (error) => onError(error) } : {}),
  });
}
