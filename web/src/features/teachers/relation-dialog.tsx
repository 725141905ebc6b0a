"use client";

import { type TeacherRelation, updateTeacherRelation } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useId, useState } from "react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { useOperation } from "@/lib/request";
import { amountPlaceholder, heldAmount, relationData, type SalaryChoice } from "./relation-rules";
import { isKnownSalaryType, knownSalaryTypes } from "./salary-text";

export interface RelationDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  teacherId: string;
  relation: TeacherRelation;
  onSaved: (relation: TeacherRelation) => void;
}

/** Sets how a teacher is paid; a refused save leaves the dialog and the page as they were. */
export function RelationDialog({ open, onOpenChange, ...content }: RelationDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {/* Mounted anew at each opening, so the boxes start from the relation on the page. */}
      {open ? <RelationForm {...content} close={() => onOpenChange(false)} /> : null}
    </Dialog>
  );
}

function RelationForm({
  teacherId,
  relation,
  onSaved,
  close,
}: Omit<RelationDialogProps, "open" | "onOpenChange"> & { close: () => void }) {
  const t = useTranslations("teacherProfile.relation");
  const list = useTranslations("teachers");
  const general = useTranslations("general");
  const [choice, setChoice] = useState<SalaryChoice>(
    isKnownSalaryType(relation.salaryType) ? relation.salaryType : "none",
  );
  const [amount, setAmount] = useState(relation.salaryAmount === null ? "" : String(relation.salaryAmount));
  const amountId = useId();
  const typeId = useId();
  const save = useOperation(updateTeacherRelation, { alert: { position: "top-center" } });
  const suffix =
    choice === "share"
      ? "%"
      : choice === "bySession"
        ? `${general("da")} / ${list("units.session")}`
        : choice === "byHour"
          ? `${general("da")} / ${list("units.hour")}`
          : choice === "fixed"
            ? general("da")
            : "";

  function submit() {
    if (save.isPending) return;
    const data = relationData(choice, amount);
    save.mutate(
      { teacherId, relationData: data },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (!succeeded) return;
          onSaved(reply.payload?.relation ?? { ...relation, ...data });
          close();
        },
      },
    );
  }

  return (
    <DialogContent className="max-w-md">
      <DialogHeader>
        <DialogTitle>{t("title")}</DialogTitle>
        <DialogDescription>{t("description")}</DialogDescription>
      </DialogHeader>
      <form
        noValidate
        className="grid gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          submit();
        }}
      >
        <div className="grid gap-2">
          <Label htmlFor={typeId}>{t("salaryType")}</Label>
          <Select
            value={choice}
            onValueChange={(value) => {
              const next = value as SalaryChoice;
              setChoice(next);
              setAmount((current) => heldAmount(current, next));
            }}
          >
            <SelectTrigger id={typeId} className="w-full">
              <SelectValue />
            </SelectTrigger>
            <SelectContent>
              <SelectItem value="none">{t("none")}</SelectItem>
              {knownSalaryTypes.map((type) => (
                <SelectItem key={type} value={type}>
                  {list(`salaryTypes.${type}`)}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
        </div>
        <div className="grid gap-2">
          <Label htmlFor={amountId}>{t("salaryAmount")}</Label>
          <div className="flex items-center gap-2">
            <Input
              id={amountId}
              type="number"
              inputMode="decimal"
              min={0}
              max={choice === "share" ? 100 : undefined}
              step="any"
              dir="ltr"
              value={amount}
              placeholder={amountPlaceholder(choice)}
              onChange={(event) => setAmount(heldAmount(event.target.value, choice))}
            />
            {suffix ? (
              <span className="shrink-0 text-sm text-muted-foreground" dir="ltr">
                {suffix}
              </span>
            ) : null}
          </div>
        </div>
        <DialogFooter>
          <Button type="button" variant="outline" onClick={close}>
            {general("cancel")}
          </Button>
          <Button type="submit" disabled={save.isPending}>
            {save.isPending ? <Spinner /> : null}
            {t("save")}
          </Button>
        </DialogFooter>
      </form>
    </DialogContent>
  );
}
