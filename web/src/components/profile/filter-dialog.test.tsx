// @vitest-environment happy-dom
import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FilterDialog, type FilterGroup } from "./filter-dialog";
import { WithProfileCatalogue } from "./profile-test-catalogue";

afterEach(cleanup);

const groups: FilterGroup[] = [
  {
    id: "paymentStatus",
    title: "Payment Status",
    options: [
      { value: "paid", label: "Paid" },
      { value: "debt", label: "Debt" },
    ],
  },
  {
    id: "salaryType",
    title: "Salary Type",
    options: [
      { value: "by_session", label: "By Session" },
      { value: "fixed", label: "Fixed" },
    ],
  },
  { id: "role", title: "Role", options: [{ value: "it_support", label: "IT Support" }] },
];

function renderDialog(layout: "stacked" | "tabs", onApply = vi.fn()) {
  render(
    <WithProfileCatalogue>
      <FilterDialog
        open
        onOpenChange={() => {}}
        title="Filters"
        groups={groups}
        layout={layout}
        selected={{ paymentStatus: ["paid"] }}
        onApply={onApply}
      />
    </WithProfileCatalogue>,
  );
  return onApply;
}

describe("filter dialog", () => {
  it("narrows every group by label and sends each group's choice on Apply", async () => {
    const user = userEvent.setup();
    const onApply = renderDialog("stacked");
    const search = screen.getByRole("textbox", { name: "Search..." });
    await user.type(search, "  SE ");
    expect(screen.queryByLabelText("Paid")).toBeNull();
    expect(screen.getByLabelText("By Session")).toBeTruthy();
    await user.click(screen.getByLabelText("By Session"));
    await user.clear(search);
    await user.type(search, "zzz");
    expect(screen.getByText("No results found")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Apply" }));
    expect(onApply).toHaveBeenCalledWith({ paymentStatus: ["paid"], salaryType: ["by_session"], role: [] });
  });

  it("shows one tab at a time with its count; changing tab clears the search; Clear empties all", async () => {
    const user = userEvent.setup();
    const onApply = renderDialog("tabs");
    const tabs = screen.getAllByRole("tab");
    expect(within(tabs[0] as HTMLElement).getByText("1")).toBeTruthy();
    expect(screen.queryByLabelText("Fixed")).toBeNull();
    await user.type(screen.getByRole("textbox", { name: "Search..." }), "de");
    await user.click(tabs[1] as HTMLElement);
    expect(screen.getByRole("textbox", { name: "Search..." })).toHaveProperty("value", "");
    await user.click(screen.getByLabelText("Fixed"));
    await user.click(screen.getByRole("button", { name: "Back" }));
    expect(screen.getByLabelText("Paid")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Clear" }));
    await user.click(screen.getByRole("button", { name: "Apply" }));
    expect(onApply).toHaveBeenCalledWith({ paymentStatus: [], salaryType: [], role: [] });
  });
});
