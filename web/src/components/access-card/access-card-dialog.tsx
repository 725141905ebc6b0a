"use client";

import { Printer, RefreshCw } from "lucide-react";
import { useTranslations } from "next-intl";
import { useMemo, useState } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogFooter, DialogTitle } from "@/components/ui/dialog";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { type CardRole, type CardUser, fullName, initials } from "./card-key";
import { logoPath, printAccessCards } from "./print-access-cards";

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
  const t = useTranslations("badges");
  const [printing, setPrinting] = useState(false);
  const school = useMemo(() => (open ? schoolLinesOf(readSession()) : null), [open]);

  async function print() {
    if (user === null) return;
    setPrinting(true);
    await printCard(user, role);
    setPrinting(false);
  }

  const name = user === null ? "" : fullName(user);
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-[calc(525px+3rem)]">
        <DialogTitle className="sr-only">{texts.title}</DialogTitle>
        <div className="mx-auto flex w-full max-w-[525px] flex-col gap-3.5 rounded-2xl border-2 border-[rgba(86,82,162,0.24)] bg-white p-5 text-[#090555]">
          <div className="flex items-start justify-between gap-3">
            <div className="flex flex-col gap-1">
              {/* biome-ignore lint/performance/noImgElement: the export serves files as they are */}
              <img src={logoPath} alt="" className="h-[33px] w-[34px]" />
              <span className="text-xs font-bold tracking-[1.5px]">{t("kelto")}</span>
            </div>
            <div className="max-w-[247px] text-end text-xs leading-4 font-medium">
              {school !== null &&
                [school.name, school.email, school.phone]
                  .filter(Boolean)
                  .map((line) => <div key={line}>{line}</div>)}
            </div>
          </div>
          <div className="h-0.5 bg-linear-to-r from-[#5652a2] via-[#ffc552] to-[#5652a2] opacity-40" />
          <div className="flex justify-between gap-4">
            <div className="flex min-w-0 flex-1 flex-col gap-2">
              <div className="flex flex-wrap items-center gap-2.5">
                <span className="text-2xl font-bold">{texts.title}</span>
                <span className="rounded-full bg-[#5652a2] px-3 py-0.5 text-sm text-white">{t(role)}</span>
              </div>
              <div className="h-1 w-[72px] rounded-sm bg-linear-to-r from-[#5652a2] to-[#ffc552]" />
              <Avatar
                className="size-[87px] border-3 border-[rgba(86,82,162,0.2)]"
                src={user?.profilePicture}
                alt={name}
                fallback={
                  <span className="text-[28px] font-bold text-[#5652a2]">
                    {user === null ? "" : initials(user)}
                  </span>
                }
              />
              <div className="truncate text-lg font-bold [unicode-bidi:plaintext]">{name}</div>
              <div className="text-sm break-all">{user?.email}</div>
              {user?.phoneNumber && <div className="text-sm">{user.phoneNumber}</div>}
            </div>
            <div className="flex flex-col items-center gap-2">
              <div className="flex size-[155px] items-center justify-center rounded-xl border-[1.78px] border-[#ffd37c] bg-white">
                {qrImage !== null && (
                  // biome-ignore lint/performance/noImgElement: a data URL needs no optimiser
                  <img src={qrImage} alt={texts.scanForAccess} className="size-[139px]" />
                )}
              </div>
              <span className="text-[10px] font-bold tracking-wide text-[#ffc552] uppercase">
                {texts.scanForAccess}
              </span>
            </div>
          </div>
        </div>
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
