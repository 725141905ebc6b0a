export { activeFiltersOf, PeopleListPage, type PeopleListTexts, withoutFilter } from "./people-list-page";
export { useCardPreview } from "./use-card-preview";
export { assumedTotal, type PeopleList, totalOf, usePeopleList } from "./use-people-list";
