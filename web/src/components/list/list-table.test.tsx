// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ChipList } from "./chip-list";
import { ListTable } from "./list-table";
import { listColumns } from "./list-table-features";
import { NameCell } from "./person-cells";
import { WithCatalogue } from "./with-catalogue";

type Student = { id: string; name: string; last: string; classes: string[] };

const students: Student[] = [
  { id: "s1", name: "Amina", last: "Benali", classes: ["Maths", "Physics", "Arabic", "History"] },
  { id: "s2", name: "Yacine", last: "Haddad", classes: [] },
];

const column = listColumns<Student>();

function renderTable(handlers: {
  onRowClick: (row: Student) => void;
  onRowAction: (row: Student) => void;
  onChip: (name: string) => void;
}) {
  const columns = [
    column.accessor("name", {
      header: "Name",
      cell: (cell) => <NameCell name={cell.getValue()} last={cell.row.original.last} />,
    }),
    column.accessor("classes", {
      header: "Classes",
      cell: (cell) => (
        <ChipList items={cell.getValue()} labelOf={(name) => name} onChipClick={handlers.onChip} />
      ),
    }),
  ];
  return render(
    <WithCatalogue>
      <ListTable
        rows={students}
        columns={columns}
        getRowId={(row) => row.id}
        loading={false}
        showRowActions
        onRowAction={handlers.onRowAction}
        onRowClick={handlers.onRowClick}
      />
    </WithCatalogue>,
  );
}

describe("list table rows", () => {
  afterEach(cleanup);

  it("opens a row from its cells but not from its menu button or its chips", async () => {
    const user = userEvent.setup();
    const handlers = { onRowClick: vi.fn(), onRowAction: vi.fn(), onChip: vi.fn() };
    renderTable(handlers);
    const amina = screen.getByText("Amina Benali").closest("tr") as HTMLTableRowElement;

    await user.click(within(amina).getByRole("button", { name: "More actions" }));
    expect(handlers.onRowAction).toHaveBeenCalledWith(students[0]);
    await user.click(within(amina).getByRole("button", { name: "Maths" }));
    expect(handlers.onChip).toHaveBeenCalledWith("Maths");
    // The other chips sit in a popup drawn outside the row.
    await user.click(within(amina).getByRole("button", { name: "+2" }));
    await user.click(await screen.findByRole("button", { name: "History" }));
    expect(handlers.onChip).toHaveBeenCalledWith("History");
    expect(handlers.onRowClick).not.toHaveBeenCalled();

    await user.click(screen.getByText("Amina Benali"));
    expect(handlers.onRowClick).toHaveBeenCalledWith(students[0]);
  });

  it("shows a dash for a row without chips", () => {
    renderTable({ onRowClick: vi.fn(), onRowAction: vi.fn(), onChip: vi.fn() });
    const yacine = screen.getByText("Yacine Haddad").closest("tr") as HTMLTableRowElement;
    expect(within(yacine).getByText("—")).toBeTruthy();
  });
});

describe("list table search", () => {
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it("reports the text 300 ms after the last keystroke, and Ctrl+K focuses the box", () => {
    vi.useFakeTimers();
    const onSearchChange = vi.fn();
    render(
      <WithCatalogue>
        <ListTable
          rows={[]}
          columns={[]}
          getRowId={() => ""}
          loading={false}
          onSearchChange={onSearchChange}
        />
      </WithCatalogue>,
    );
    const box = screen.getByPlaceholderText("Search...");
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
    expect(document.activeElement).toBe(box);

    fireEvent.change(box, { target: { value: "am" } });
    act(() => vi.advanceTimersByTime(200));
    fireEvent.change(box, { target: { value: "ami" } });
    act(() => vi.advanceTimersByTime(299));
    expect(onSearchChange).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onSearchChange).toHaveBeenCalledTimes(1);
    expect(onSearchChange).toHaveBeenCalledWith("ami");
    expect(screen.getByText("No results found")).toBeTruthy();
  });
});
