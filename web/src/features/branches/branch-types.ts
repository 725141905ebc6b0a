import { type BranchTypeFilter, branchTypeFilters } from "@kelto/contract";

/** The catalogue key of a school type: the type with its first "-" written "_". */
export function schoolTypeKey(schoolType: string): BranchTypeFilter | null {
  const key = schoolType.replace("-", "_");
  return (branchTypeFilters as readonly string[]).includes(key) ? (key as BranchTypeFilter) : null;
}
