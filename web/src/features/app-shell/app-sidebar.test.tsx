// @vitest-environment happy-dom
import { cleanup, screen } from "@testing-library/react";
import type { ReactElement } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderPage } from "@/features/auth/page-harness";
import { AppSidebar } from "./app-sidebar";
import { ProfileDropdown } from "./profile-dropdown";
import { SidebarProvider } from "./sidebar-provider";

vi.mock("next/navigation", () => ({
  usePathname: () => "/en/u/dashboard/",
  useRouter: () => ({ push: vi.fn(), replace: vi.fn() }),
}));

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem(
    "currentAccount",
    JSON.stringify({
      _id: "school",
      name: "Lycée",
      last: "El Fadjr",
      userType: "school",
      schoolType: "private",
    }),
  );
});
afterEach(cleanup);

/** Renders `ui` and gives what it drew and then took away or changed: placeholders and texts. */
async function replacedAlongTheWay(ui: ReactElement): Promise<string[]> {
  const replaced: string[] = [];
  const records: MutationRecord[] = [];
  const observer = new MutationObserver((more) => records.push(...more));
  observer.observe(document.body, {
    subtree: true,
    childList: true,
    characterData: true,
    characterDataOldValue: true,
  });
  await renderPage(<SidebarProvider>{ui}</SidebarProvider>);
  // The observer hears of the changes once the task that made them is over.
  await new Promise((later) => setTimeout(later, 0));
  for (const record of records) {
    if (record.type === "characterData") replaced.push(record.oldValue ?? "");
    for (const node of record.removedNodes) {
      replaced.push(node.textContent ?? "");
      const placeholder = '[data-slot="skeleton"]';
      if (node instanceof Element && (node.matches(placeholder) || node.querySelector(placeholder)))
        replaced.push("<placeholder>");
    }
  }
  observer.disconnect();
  return replaced;
}

// The signed-in shell is drawn only once the guard has found a stored session: whatever it shows of
// the account is there on its first drawing, with no placeholder or stand-in name before it.
describe("the signed-in shell's first drawing", () => {
  it("the sidebar draws its links without a placeholder before them", async () => {
    expect(await replacedAlongTheWay(<AppSidebar />)).not.toContain("<placeholder>");
    expect(screen.getByRole("link", { name: "Students" })).toBeDefined();
  });

  it("the profile menu names the account without a stand-in first", async () => {
    expect(await replacedAlongTheWay(<ProfileDropdown />)).not.toContain("U");
    expect(screen.getByRole("button", { name: "Open profile menu" }).textContent).toContain("L");
  });
});
