import {
  type ColumnDef,
  createColumnHelper,
  createSortedRowModel,
  type RowData,
  rowSortingFeature,
  sortFn_alphanumeric,
  sortFn_basic,
  sortFn_datetime,
  sortFn_text,
  tableFeatures,
} from "@tanstack/react-table";

/** What the list tables use of the data grid: sorting of the rows at hand. */
export const listTableFeatures = tableFeatures({
  rowSortingFeature,
  sortedRowModel: createSortedRowModel(),
  sortFns: {
    alphanumeric: sortFn_alphanumeric,
    basic: sortFn_basic,
    datetime: sortFn_datetime,
    text: sortFn_text,
  },
});

export type ListTableFeatures = typeof listTableFeatures;

// Columns of different value types live in one list, as the data grid's own examples have them.
// biome-ignore lint/suspicious/noExplicitAny: the value type of each column is its own
export type ListColumn<Row extends RowData> = ColumnDef<ListTableFeatures, Row, any>;

/** The column helper of a list page: `const column = listColumns<Student>()`. */
export function listColumns<Row extends RowData>() {
  return createColumnHelper<ListTableFeatures, Row>();
}
