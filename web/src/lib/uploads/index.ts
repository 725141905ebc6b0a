export {
  type AttachmentType,
  attachmentTypeOf,
  contentTypeOf,
  readUploadLink,
  storedFileName,
  type UploadMode,
  uploadAttachment,
  uploadFiles,
} from "./upload-files";
export { useUploadAttachment, useUploadFiles } from "./use-uploads";
