"use client";

import { Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { matchingStatuses, type PaymentStatus } from "./payment-status-options";

export interface PaymentStatusFilterDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  selected: readonly PaymentStatus[];
  onApply: (statuses: PaymentStatus[]) => void;
}

/** Chooses the payment statuses a list is narrowed to; nothing changes until "Apply". */
export function PaymentStatusFilterDialog({
  open,
  onOpenChange,
  selected,
  onApply,
}: PaymentStatusFilterDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {/* Mounted anew at each opening, so the working choice starts from what is applied. */}
      {open ? (
        <FilterContent selected={selected} onApply={onApply} close={() => onOpenChange(false)} />
      ) : null}
    </Dialog>
  );
}

function FilterContent({
  selected,
  onApply,
  close,
}: {
  selected: readonly PaymentStatus[];
  onApply: (statuses: PaymentStatus[]) => void;
  close: () => void;
}) {
  const t = useTranslations("listsTable");
  const general = useTranslations("general");
  const [working, setWorking] = useState<PaymentStatus[]>([...selected]);
  const [search, setSearch] = useState("");
  const idPrefix = useId();
  const labelOf = (status: PaymentStatus) => t(`paymentStatuses.${status}`);
  const shown = matchingStatuses(search, labelOf);

  function toggle(status: PaymentStatus, checked: boolean) {
    setWorking((current) => (checked ? [...current, status] : current.filter((item) => item !== status)));
  }

  return (
    <DialogContent className="max-w-sm">
      <DialogHeader>
        <DialogTitle>{t("paymentStatus")}</DialogTitle>
      </DialogHeader>
      <div className="relative">
        <Search
          className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
          aria-hidden
        />
        <Input
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={general("search")}
          aria-label={general("search")}
          className="ps-8"
        />
      </div>
      <ul className="flex min-h-24 flex-col gap-1">
        {shown.length === 0 ? (
          <li className="py-6 text-center text-sm text-muted-foreground">{general("noResults")}</li>
        ) : (
          shown.map((status) => (
            <li key={status}>
              <div className="flex items-center gap-2.5 rounded-md px-2 py-1.5 text-sm hover:bg-accent">
                <Checkbox
                  id={`${idPrefix}-${status}`}
                  checked={working.includes(status)}
                  onCheckedChange={(checked) => toggle(status, checked === true)}
                />
                <Label htmlFor={`${idPrefix}-${status}`} className="flex-1 cursor-pointer font-normal">
                  {labelOf(status)}
                </Label>
              </div>
            </li>
          ))
        )}
      </ul>
      <DialogFooter>
        <Button variant="outline" onClick={() => setWorking([])}>
          {general("clear")}
        </Button>
        <Button
          onClick={() => {
            onApply(working);
            close();
          }}
        >
          {general("apply")}
        </Button>
      </DialogFooter>
    </DialogContent>
  );
}
