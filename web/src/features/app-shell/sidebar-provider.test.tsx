// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { SidebarProvider, useSidebar } from "./sidebar-provider";

function State() {
  const { state, isMobile, openMobile, toggleSidebar } = useSidebar();
  return (
    <button type="button" onClick={toggleSidebar}>
      {`${state} ${isMobile ? "mobile" : "wide"} ${openMobile ? "sheet" : "no-sheet"}`}
    </button>
  );
}

function showSidebar() {
  render(
    <SidebarProvider>
      <State />
    </SidebarProvider>,
  );
  return screen.getByRole("button");
}

// happy-dom answers media queries from its viewport.
function setWidth(width: number) {
  (
    window as unknown as { happyDOM: { setViewport(size: { width: number; height: number }): void } }
  ).happyDOM.setViewport({
    width,
    height: 800,
  });
}

beforeEach(() => {
  localStorage.clear();
  setWidth(1280);
});
afterEach(cleanup);

describe("sidebar state", () => {
  it("restores the stored state and stores each change", () => {
    localStorage.setItem("kelto.sidebar_state", "false");
    const button = showSidebar();
    expect(button.textContent).toBe("collapsed wide no-sheet");
    act(() => {
      fireEvent.keyDown(window, { key: "b", ctrlKey: true });
    });
    expect(button.textContent).toBe("expanded wide no-sheet");
    expect(localStorage.getItem("kelto.sidebar_state")).toBe("true");
    act(() => {
      fireEvent.keyDown(window, { key: "B", metaKey: true });
    });
    expect(localStorage.getItem("kelto.sidebar_state")).toBe("false");
  });

  it("ignores a damaged stored value and a plain B", () => {
    localStorage.setItem("kelto.sidebar_state", "maybe");
    const button = showSidebar();
    act(() => {
      fireEvent.keyDown(window, { key: "b" });
    });
    expect(button.textContent).toBe("expanded wide no-sheet");
  });

  it("opens a sheet on a narrow window and leaves the stored state alone", () => {
    setWidth(600);
    const button = showSidebar();
    expect(button.textContent).toBe("expanded mobile no-sheet");
    fireEvent.click(button);
    expect(button.textContent).toBe("expanded mobile sheet");
    expect(localStorage.getItem("kelto.sidebar_state")).toBeNull();
  });

  it("refuses to be read outside its provider", () => {
    expect(() => render(<State />)).toThrow("useSidebar must be used within a SidebarProvider.");
  });
});
