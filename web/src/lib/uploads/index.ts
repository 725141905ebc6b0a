export {
  type AttachmentType,
  attachmentTypeOf,
  contentTypeOf,
  readUploadLink,
  storedFileName,
  UploadFailure,
  type UploadMode,
  uploadAttachment,
  uploadFiles,
} from "./upload-files";
export { useUploadFiles } from "./use-uploads";
