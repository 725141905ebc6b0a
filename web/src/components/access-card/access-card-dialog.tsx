"use client";

import { Printer, RefreshCw } from "lucide-react";
import { useMemo, useState } from "react";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogTitle } from "@/components/ui/dialog";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { AccessCardFace } from "./access-card-face";
import type { CardRole, CardUser } from "./card-key";
import { printAccessCards } from "./print-access-cards";

/** The calling page's words for the card; each page has them in its own namespace. */
export type AccessCardTexts = {
  title: string;
  scanForAccess: string;
  generateNewCard: string;
  printCard: string;
};

export type AccessCardDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  user: CardUser | null;
  /** The QR image; none shows an empty square. */
  qrImage: string | null;
  role: CardRole;
  texts: AccessCardTexts;
  /** "Generate New Card"; the page decides what it does (a new key, or printing). */
  onGenerateNewCard: () => void;
  generating: boolean;
};

/** Prints one card; a failure always shows its error, so a card is never silently missing. */
export async function printCard(user: CardUser, role: CardRole): Promise<boolean> {
  const printed = await printAccessCards(user, role);
  if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
  return printed.success;
}

/** The preview of one person's access card, with its print and new-card actions. */
export function AccessCardDialog({
  open,
  onOpenChange,
  user,
  qrImage,
  role,
  texts,
  onGenerateNewCard,
  generating,
}: AccessCardDialogProps) {
  const [printing, setPrinting] = useState(false);
  const school = useMemo(() => (open ? schoolLinesOf(readSession()) : null), [open]);

  async function print() {
    if (user === null) return;
    setPrinting(true);
    await printCard(user, role);
    setPrinting(false);
  }

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-[calc(525px+3rem)]">
        <DialogTitle className="sr-only">{texts.title}</DialogTitle>
        <AccessCardFace user={user} qrImage={qrImage} role={role} texts={texts} school={school} />
        <DialogFooter>
          <Button variant="outline" onClick={onGenerateNewCard} disabled={generating || user === null}>
            {generating ? <Spinner /> : <RefreshCw aria-hidden />}
            {texts.generateNewCard}
          </Button>
          <Button onClick={print} disabled={printing || user === null}>
            {printing ? <Spinner /> : <Printer aria-hidden />}
            {texts.printCard}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
