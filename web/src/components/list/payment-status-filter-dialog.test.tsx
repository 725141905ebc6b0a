// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { PaymentStatusFilterDialog } from "./payment-status-filter-dialog";
import type { PaymentStatus } from "./payment-status-options";
import { WithCatalogue } from "./with-catalogue";

function Harness({ onApply }: { onApply: (statuses: PaymentStatus[]) => void }) {
  const [open, setOpen] = useState(false);
  const [selected, setSelected] = useState<PaymentStatus[]>(["debt"]);
  return (
    <WithCatalogue>
      <button type="button" onClick={() => setOpen(true)}>
        Filter
      </button>
      <PaymentStatusFilterDialog
        open={open}
        onOpenChange={setOpen}
        selected={selected}
        onApply={(statuses) => {
          setSelected(statuses);
          onApply(statuses);
        }}
      />
    </WithCatalogue>
  );
}

const optionNames = () =>
  ["Paid", "Unpaid", "Debt", "Not Enrolled"].filter((name) => screen.queryByLabelText(name) !== null);

describe("payment status filter", () => {
  afterEach(cleanup);

  it("narrows the options by their label, ignoring case", async () => {
    const user = userEvent.setup();
    render(<Harness onApply={vi.fn()} />);
    await user.click(screen.getByRole("button", { name: "Filter" }));
    expect(optionNames()).toEqual(["Paid", "Unpaid", "Debt", "Not Enrolled"]);
    await user.type(screen.getByPlaceholderText("Search..."), "pA");
    expect(optionNames()).toEqual(["Paid", "Unpaid"]);
    await user.type(screen.getByPlaceholderText("Search..."), "x");
    expect(screen.getByText("No results found")).toBeTruthy();
  });

  it("applies the working choice and starts from the applied one at each opening", async () => {
    const user = userEvent.setup();
    const onApply = vi.fn();
    render(<Harness onApply={onApply} />);
    await user.click(screen.getByRole("button", { name: "Filter" }));
    await user.click(screen.getByLabelText("Paid"));
    await user.click(screen.getByRole("button", { name: "Apply" }));
    expect(onApply).toHaveBeenLastCalledWith(["debt", "paid"]);

    await user.click(screen.getByRole("button", { name: "Filter" }));
    await user.click(screen.getByLabelText("Unpaid"));
    await user.keyboard("{Escape}");
    await user.click(screen.getByRole("button", { name: "Filter" }));
    expect(screen.getByLabelText("Unpaid").getAttribute("aria-checked")).toBe("false");
    await user.click(screen.getByRole("button", { name: "Clear" }));
    await user.click(screen.getByRole("button", { name: "Apply" }));
    expect(onApply).toHaveBeenLastCalledWith([]);
  });
});
