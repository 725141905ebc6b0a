export { attachmentSize, type ShownAttachment, shownAttachment } from "./attachment-kinds";
export { AttachmentViewer, type AttachmentViewerProps } from "./attachment-viewer";
export {
  type AbsenceDecision,
  type AttachmentsField,
  absenceDecisions,
  attachmentsOf,
  attendanceUpdate,
  decisionOf,
  firstRecord,
  justificationMark,
  recordId,
  studentIdOf,
  studentName,
} from "./attendance-record";
export { JustificationDialog, type JustificationDialogProps } from "./justification-dialog";
export {
  JustificationEditor,
  type JustificationEditorProps,
  type PresenceWording,
} from "./justification-editor";
