export {
  FingerprintEnrolmentDialog,
  type FingerprintEnrolmentDialogProps,
} from "./fingerprint-enrolment-dialog";
export type { EnrolmentStudent } from "./use-fingerprint-enrolment";
