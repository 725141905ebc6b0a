export { type DeletionWording, useAccountDeletion, useSchoolLeaving } from "./account-deletion";
export { type EligibilityResult, eligibilityOf } from "./eligibility";
export {
  type RemovalActions,
  type RemovalCheckActions,
  removalPayloadOf,
  useCanDeleteSchoolUser,
  useCanFireStudent,
  useCanFireTeacher,
  useDeleteSchoolUser,
  useFireStudent,
  useFireTeacher,
} from "./removal-operations";
export { useRemoval } from "./use-removal";
