"use client";

import { Check, ChevronDown } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";
import { cn } from "@/lib/class-names";
import { isSubjectField, matchingFields } from "./subject-fields";

/** One subject field, chosen from a list with a search box. */
export function FieldChoice({
  id,
  value,
  onChange,
}: {
  id?: string;
  value: string;
  onChange: (field: string) => void;
}) {
  const t = useTranslations("classDetail.subjectForm");
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const textOf = (field: string) => (isSubjectField(field) ? t(`fields.${field}`) : field);
  const options = matchingFields(search, (field) => t(`fields.${field}`));
  return (
    <Popover
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (!next) setSearch("");
      }}
    >
      <PopoverTrigger asChild>
        <Button id={id} type="button" variant="outline" className="w-full justify-between font-normal">
          <span className={cn("truncate", value === "" && "text-muted-foreground")}>
            {value === "" ? t("selectField") : textOf(value)}
          </span>
          <ChevronDown className="size-4 opacity-60" aria-hidden />
        </Button>
      </PopoverTrigger>
      <PopoverContent align="start" className="w-(--radix-popover-trigger-width) p-2">
        <Input
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={t("search")}
          aria-label={t("search")}
          className="mb-2 h-8"
          autoComplete="off"
        />
        <ul className="max-h-56 overflow-y-auto" aria-label={t("field")}>
          {options.length === 0 ? (
            <li className="px-2 py-1.5 text-xs text-muted-foreground">{t("noMatch")}</li>
          ) : (
            options.map((field) => (
              <li key={field}>
                <button
                  type="button"
                  aria-pressed={field === value}
                  onClick={() => {
                    onChange(field);
                    setOpen(false);
                    setSearch("");
                  }}
                  className="flex w-full items-center justify-between rounded px-2 py-1.5 text-start text-sm hover:bg-accent focus-visible:bg-accent focus-visible:outline-none"
                >
                  {t(`fields.${field}`)}
                  {field === value ? <Check className="size-4 text-primary" aria-hidden /> : null}
                </button>
              </li>
            ))
          )}
        </ul>
      </PopoverContent>
    </Popover>
  );
}
