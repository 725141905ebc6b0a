// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, expect, it } from "vitest";
import { AmountInput } from "./amount-input";

afterEach(cleanup);

/** A page that holds at most what is owed, as the wizard's amount does. */
function Capped({ maximum }: { maximum: number }) {
  const [value, setValue] = useState<number | null>(null);
  return (
    <AmountInput
      aria-label="Amount"
      value={value}
      onValue={(next) => setValue(next === null ? null : Math.min(next, maximum))}
    />
  );
}

it("shows the figure the page holds once it caps what is typed, however far the typing goes", async () => {
  const user = userEvent.setup();
  render(<Capped maximum={79_100} />);
  const box = screen.getByRole("textbox", { name: "Amount" }) as HTMLInputElement;
  await user.type(box, "99999999");
  expect(box.value).toBe("79100");
  await user.type(box, "9");
  expect(box.value).toBe("79100");
  await user.clear(box);
  await user.type(box, "12x");
  expect(box.value).toBe("12x");
  expect(box.getAttribute("aria-invalid")).toBe("true");
});
