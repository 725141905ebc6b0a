export { DocumentsSection, type DocumentsSectionProps } from "./documents/documents-section";
export { type DocumentUploadMode, uploadNewFiles } from "./documents/upload-new-files";
export {
  type FilterChoice,
  FilterDialog,
  type FilterDialogProps,
  type FilterGroup,
  type FilterOption,
  matchingOptions,
} from "./filter-dialog";
export { LinkRelativeDialog } from "./link-relative-dialog";
export { PaymentHistory, type PaymentHistoryProps } from "./payment-history";
export { cardInitials, ProfileAccessCard, type ProfileAccessCardProps } from "./profile-access-card";
export {
  ProfileEmpty,
  ProfileError,
  ProfileFrame,
  type ProfileFrameProps,
  type ProfileTab,
} from "./profile-frame";
export { displayName, ProfileHeader, type ProfileHeaderProps } from "./profile-header";
export { ProfileReceiptDialog } from "./profile-receipt-dialog";
export { ProfileFact, ProfileFacts, ProfileSection } from "./profile-section";
export { type ProfileState, profileTimeout, useProfileRecord } from "./use-profile-record";
export { useProfileTabs } from "./use-profile-tabs";
export {
  type HistoryEntry,
  type HistoryPage,
  type HistoryState,
  historyPageOf,
  useReceiptHistory,
} from "./use-receipt-history";
