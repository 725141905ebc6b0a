"use client";

import {
  type TeacherPaymentStatus,
  type TeacherSalaryFilter,
  teacherPaymentStatuses,
  teacherSalaryFilters,
} from "@kelto/contract";
import { Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import type { TeacherFilters } from "./use-teachers-list";

/** The options of a group whose label holds the search text, ignoring case, in their fixed order. */
export function matching<Option extends string>(
  options: readonly Option[],
  search: string,
  labelOf: (option: Option) => string,
): Option[] {
  const needle = search.trim().toLocaleLowerCase();
  return options.filter((option) => labelOf(option).toLocaleLowerCase().includes(needle));
}

export interface TeacherFilterDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  selected: TeacherFilters;
  onApply: (filters: TeacherFilters) => void;
}

/** Narrows the teachers by payment status and salary type; nothing changes until "Apply". */
export function TeacherFilterDialog({ open, onOpenChange, selected, onApply }: TeacherFilterDialogProps) {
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
  selected: TeacherFilters;
  onApply: (filters: TeacherFilters) => void;
  close: () => void;
}) {
  const t = useTranslations("teachers");
  const general = useTranslations("general");
  const [working, setWorking] = useState<TeacherFilters>({
    paymentStatus: [...selected.paymentStatus],
    salaryType: [...selected.salaryType],
  });
  const [search, setSearch] = useState("");
  const idPrefix = useId();
  const statuses = matching(teacherPaymentStatuses, search, (status) => t(`paymentStatuses.${status}`));
  const types = matching(teacherSalaryFilters, search, (type) => t(`salaryFilters.${type}`));

  function toggle<Key extends keyof TeacherFilters>(
    key: Key,
    value: TeacherFilters[Key][number],
    on: boolean,
  ) {
    setWorking((current) => ({
      ...current,
      [key]: on ? [...current[key], value] : (current[key] as string[]).filter((item) => item !== value),
    }));
  }

  const group = <Key extends keyof TeacherFilters>(
    key: Key,
    title: string,
    options: TeacherFilters[Key][number][],
    labelOf: (option: TeacherFilters[Key][number]) => string,
  ) =>
    options.length === 0 ? null : (
      <fieldset className="grid gap-1">
        <legend className="mb-1 text-xs font-medium text-muted-foreground uppercase">{title}</legend>
        {options.map((option) => (
          <div
            key={option}
            className="flex items-center gap-2.5 rounded-md px-2 py-1.5 text-sm hover:bg-accent"
          >
            <Checkbox
              id={`${idPrefix}-${key}-${option}`}
              checked={(working[key] as string[]).includes(option)}
              onCheckedChange={(checked) => toggle(key, option, checked === true)}
            />
            <Label htmlFor={`${idPrefix}-${key}-${option}`} className="flex-1 cursor-pointer font-normal">
              {labelOf(option)}
            </Label>
          </div>
        ))}
      </fieldset>
    );

  return (
    <DialogContent className="max-w-sm">
      <DialogHeader>
        <DialogTitle>{t("filter.title")}</DialogTitle>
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
      <div className="grid min-h-24 gap-3">
        {statuses.length === 0 && types.length === 0 ? (
          <p className="py-6 text-center text-sm text-muted-foreground">{general("noResults")}</p>
        ) : (
          <>
            {group("paymentStatus", t("filter.paymentStatus"), statuses, (status: TeacherPaymentStatus) =>
              t(`paymentStatuses.${status}`),
            )}
            {group("salaryType", t("filter.salaryType"), types, (type: TeacherSalaryFilter) =>
              t(`salaryFilters.${type}`),
            )}
          </>
        )}
      </div>
      <DialogFooter>
        <Button variant="outline" onClick={() => setWorking({ paymentStatus: [], salaryType: [] })}>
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
