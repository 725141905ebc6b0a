import { type BranchTypeFilter, branchTypeFilters } from "@kelto/contract";
import type { CursorRequest } from "@/components/list";
import type { FilterChoice } from "@/components/profile";

const isTypeFilter = (value: string): value is BranchTypeFilter =>
  (branchTypeFilters as readonly string[]).includes(value);

/** One page's read: the keyword always, the chosen type ids only when some are chosen. */
export function branchesPageBody({ cursor, pageSize, search, filters }: CursorRequest<FilterChoice>) {
  const schoolType = (filters.schoolType ?? []).filter(isTypeFilter);
  return {
    pagination: { cursor, numItems: pageSize },
    filters: { keyword: search, ...(schoolType.length > 0 ? { schoolType } : {}) },
  };
}
