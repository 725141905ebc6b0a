// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Input } from "./input";

afterEach(cleanup);

function Controlled({ start }: { start: string }) {
  const [value, setValue] = useState(start);
  return (
    <>
      <Input aria-label="Day" type="date" value={value} onChange={(event) => setValue(event.target.value)} />
      <button type="button" onClick={() => setValue("")}>
        Clear
      </button>
    </>
  );
}

describe("a date box", () => {
  it("is marked empty while it holds no date, controlled or not, and still tells its owner", () => {
    const onChange = vi.fn();
    render(<Input aria-label="Free" type="date" onChange={onChange} />);
    const free = screen.getByLabelText("Free");
    expect(free.dataset.empty).toBe("true");
    fireEvent.change(free, { target: { value: "2026-12-31" } });
    expect(free.dataset.empty).toBe("false");
    expect(onChange).toHaveBeenCalledOnce();

    render(<Controlled start="2026-09-01" />);
    const day = screen.getByLabelText("Day");
    expect(day.dataset.empty).toBe("false");
    fireEvent.click(screen.getByRole("button", { name: "Clear" }));
    expect(day.dataset.empty).toBe("true");
  });

  it("leaves other boxes unmarked, and hands its element to the caller's ref", () => {
    const ref = { current: null as HTMLInputElement | null };
    render(<Input aria-label="Name" ref={ref} />);
    expect(screen.getByLabelText("Name").dataset.empty).toBeUndefined();
    expect(ref.current).toBe(screen.getByLabelText("Name"));
  });
});
