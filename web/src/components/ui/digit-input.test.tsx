// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { DigitInput } from "./digit-input";

function Code({ length = 6, onComplete }: { length?: number; onComplete?: (value: string) => void }) {
  const [value, setValue] = useState("");
  return (
    <>
      <DigitInput
        length={length}
        value={value}
        onChange={setValue}
        onComplete={onComplete}
        aria-label="Code"
      />
      <output data-testid="value">{value}</output>
    </>
  );
}

const boxes = () => screen.getAllByRole("textbox") as HTMLInputElement[];
const value = () => screen.getByTestId("value").textContent;

afterEach(cleanup);

describe("DigitInput", () => {
  it("takes digits only, one per box, and moves on after each", async () => {
    const user = userEvent.setup();
    const complete = vi.fn();
    render(<Code onComplete={complete} />);
    await user.click(boxes()[0] as HTMLInputElement);
    await user.keyboard("1a2 -3");
    expect(value()).toBe("123");
    expect(boxes().map((box) => box.value)).toEqual(["1", "2", "3", "", "", ""]);
    expect(document.activeElement).toBe(boxes()[3]);
    await user.keyboard("456");
    expect(complete).toHaveBeenCalledExactlyOnceWith("123456");
    // Typing into the last, full box replaces its digit and goes nowhere.
    await user.keyboard("9");
    expect(value()).toBe("123459");
    expect(document.activeElement).toBe(boxes()[5]);
  });

  it("goes back with Backspace and never leaves a gap", async () => {
    const user = userEvent.setup();
    render(<Code length={4} />);
    await user.click(boxes()[0] as HTMLInputElement);
    await user.keyboard("12");
    await user.keyboard("{Backspace}");
    expect(value()).toBe("1");
    expect(document.activeElement).toBe(boxes()[1]);
    // A click past the first empty box lands on that box.
    await user.click(boxes()[3] as HTMLInputElement);
    expect(document.activeElement).toBe(boxes()[1]);
  });

  it("fills the boxes from a pasted code, keeping only its digits", async () => {
    const user = userEvent.setup();
    render(<Code />);
    await user.click(boxes()[0] as HTMLInputElement);
    await user.paste("12-34 56 78");
    expect(value()).toBe("123456");
    expect(document.activeElement).toBe(boxes()[5]);
  });

  it("reads left to right in a right-to-left page", () => {
    render(
      <div dir="rtl">
        <Code />
      </div>,
    );
    expect(screen.getByRole("group", { name: "Code" }).getAttribute("dir")).toBe("ltr");
  });
});
