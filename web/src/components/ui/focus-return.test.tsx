// @vitest-environment happy-dom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogTitle,
} from "./alert-dialog";
import { Dialog, DialogContent, DialogDescription, DialogTitle } from "./dialog";
import { Sheet, SheetContent, SheetDescription, SheetTitle } from "./sheet";

afterEach(cleanup);

/** A modal opened by something that is not its trigger, as a scan or a reply opens one. */
function OpenedFromAfar({ kind }: { kind: "dialog" | "alert" | "sheet" }) {
  const [open, setOpen] = useState(false);
  const body = <button type="button">Inside</button>;
  return (
    <NextIntlClientProvider locale="en" messages={{}}>
      <button type="button">Before</button>
      <button type="button" onKeyDown={(event) => event.key === "o" && setOpen(true)}>
        Where I was
      </button>
      {kind === "dialog" && (
        <Dialog open={open} onOpenChange={setOpen}>
          <DialogContent>
            <DialogTitle>Scanned</DialogTitle>
            <DialogDescription>Outcome</DialogDescription>
            {body}
          </DialogContent>
        </Dialog>
      )}
      {kind === "alert" && (
        <AlertDialog open={open} onOpenChange={setOpen}>
          <AlertDialogContent>
            <AlertDialogTitle>Scanned</AlertDialogTitle>
            <AlertDialogDescription>Outcome</AlertDialogDescription>
            <AlertDialogCancel>Cancel</AlertDialogCancel>
          </AlertDialogContent>
        </AlertDialog>
      )}
      {kind === "sheet" && (
        <Sheet open={open} onOpenChange={setOpen}>
          <SheetContent>
            <SheetTitle>Scanned</SheetTitle>
            <SheetDescription>Outcome</SheetDescription>
            {body}
          </SheetContent>
        </Sheet>
      )}
    </NextIntlClientProvider>
  );
}

describe("a modal without a trigger", () => {
  it.each(["dialog", "alert", "sheet"] as const)("%s: gives the focus back to what had it", async (kind) => {
    const user = userEvent.setup();
    render(<OpenedFromAfar kind={kind} />);
    const opener = screen.getByRole("button", { name: "Where I was" });
    opener.focus();
    await user.keyboard("o");
    await screen.findByText("Outcome");
    expect(opener).not.toBe(document.activeElement);
    await user.keyboard("{Escape}");
    await waitFor(() => expect(screen.queryByText("Outcome")).toBeNull());
    expect(document.activeElement).toBe(opener);
  });
});
