"use client";

import { type StaffInfo, type StaffRole, staffRoles, updateSchoolStaff } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useState } from "react";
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
import { salaryOf } from "./staff-values";

type Draft = {
  role: StaffRole | "";
  email: string;
  phone: string;
  refDate: string;
  salary: string;
  address: string;
};

const isRole = (value: string | null | undefined): value is StaffRole =>
  (staffRoles as readonly string[]).includes(value ?? "");

/** The dialog's fields from the record: the date part of the reference date, the salary as typed. */
export function draftOf(staff: StaffInfo): Draft {
  return {
    role: isRole(staff.role) ? staff.role : "",
    email: staff.email ?? "",
    phone: staff.phone ?? "",
    refDate: (staff.refDate ?? "").split("T")[0] ?? "",
    salary: staff.salary === null || staff.salary === undefined ? "" : String(staff.salary),
    address: staff.address ?? "",
  };
}

/** What the update sends: the salary as a number, or null when blank or not a number. */
export function updateBody(staff: StaffInfo, draft: Draft) {
  return {
    staffId: staff._id,
    staffData: {
      role: draft.role === "" ? ("other" as const) : draft.role,
      email: draft.email.trim(),
      phone: draft.phone.trim(),
      refDate: draft.refDate,
      profilePicture: staff.profilePicture ?? null,
      salary: salaryOf(draft.salary),
      address: draft.address.trim(),
    },
  };
}

/** Edits a member's role, contacts, reference date, salary and address; a refusal keeps it open. */
export function EditStaffDialog({
  staff,
  open,
  onOpenChange,
  onSaved,
}: {
  staff: StaffInfo;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onSaved: (staff: StaffInfo) => void;
}) {
  const t = useTranslations("staffProfile");
  const [draft, setDraft] = useState<Draft>(() => draftOf(staff));
  const save = useOperation(updateSchoolStaff);
  const field = (key: keyof Draft) => ({
    value: draft[key],
    onChange: (event: React.ChangeEvent<HTMLInputElement>) =>
      setDraft({ ...draft, [key]: event.target.value }),
  });

  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (next) setDraft(draftOf(staff));
        onOpenChange(next);
      }}
    >
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("editStaff")}</DialogTitle>
          <DialogDescription>{t("editStaffHint")}</DialogDescription>
        </DialogHeader>
        <form
          className="grid gap-3"
          onSubmit={(event) => {
            event.preventDefault();
            const body = updateBody(staff, draft);
            save.mutate(body, {
              onSuccess: ({ succeeded }) => {
                if (!succeeded) return;
                onSaved({ ...staff, ...body.staffData, refDate: body.staffData.refDate || null });
                onOpenChange(false);
              },
            });
          }}
        >
          <div className="grid gap-1.5">
            <Label htmlFor="edit-role">{t("role")}</Label>
            <Select
              value={draft.role}
              onValueChange={(role) => setDraft({ ...draft, role: role as StaffRole })}
            >
              <SelectTrigger id="edit-role">
                <SelectValue placeholder={t("selectRole")} />
              </SelectTrigger>
              <SelectContent>
                {staffRoles.map((role) => (
                  <SelectItem key={role} value={role}>
                    {t(role)}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </div>
          <div className="grid gap-1.5">
            <Label htmlFor="edit-email">{t("email")}</Label>
            <Input id="edit-email" type="email" dir="ltr" {...field("email")} />
          </div>
          <div className="grid gap-1.5">
            <Label htmlFor="edit-phone">{t("phone")}</Label>
            <Input id="edit-phone" type="tel" dir="ltr" {...field("phone")} />
          </div>
          <div className="grid gap-1.5">
            <Label htmlFor="edit-ref-date">{t("refDate")}</Label>
            <Input id="edit-ref-date" type="date" {...field("refDate")} />
          </div>
          <div className="grid gap-1.5">
            <Label htmlFor="edit-salary">{t("salary")}</Label>
            <Input id="edit-salary" type="number" min={0} inputMode="decimal" {...field("salary")} />
          </div>
          <div className="grid gap-1.5">
            <Label htmlFor="edit-address">{t("address")}</Label>
            <Input id="edit-address" {...field("address")} />
          </div>
          <DialogFooter>
            <Button type="button" variant="outline" onClick={() => onOpenChange(false)}>
              {t("cancel")}
            </Button>
            <Button type="submit" disabled={save.isPending}>
              {save.isPending ? <Spinner /> : null}
              {t("saveChanges")}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
