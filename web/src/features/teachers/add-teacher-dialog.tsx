"use client";

import { addSchoolTeacher, searchTeachers, type TeacherCandidate } from "@kelto/contract";
import { Check, Search } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Avatar } from "@/components/ui/avatar";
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
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";

/**
 * Takes on a teacher who already has an account: the search runs as soon as the dialog opens and
 * on every change; the newest answer wins.
 */
export function AddTeacherDialog({
  open,
  onOpenChange,
  onAdded,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onAdded: () => void;
}) {
  const t = useTranslations("teachers");
  const locale = useLocale();
  const inputId = useId();
  const [keyword, setKeyword] = useState("");
  const [found, setFound] = useState<TeacherCandidate[]>([]);
  const [chosen, setChosen] = useState<TeacherCandidate | null>(null);
  const search = useOperation(searchTeachers, { alert: false });
  const adding = useOperation(addSchoolTeacher, { alert: false });
  const { mutate: find } = search;

  useEffect(() => {
    if (!open) return;
    let latest = true;
    find(
      { keyword },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (latest && succeeded) setFound(reply.payload?.teachers ?? []);
        },
      },
    );
    return () => {
      latest = false;
    };
  }, [open, keyword, find]);

  function clear() {
    setKeyword("");
    setFound([]);
    setChosen(null);
  }

  function add() {
    if (chosen === null) return;
    adding.mutate(
      { teachers: [chosen._id] },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (!succeeded) {
            alert({ status: "warning", message: reply.message || t("add.failed"), position: "top-center" });
            return;
          }
          alert({ status: "success", message: reply.message || t("add.added"), position: "top-center" });
          clear();
          onOpenChange(false);
          onAdded();
        },
      },
    );
  }

  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) clear();
        onOpenChange(next);
      }}
    >
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("add.title")}</DialogTitle>
          <DialogDescription>{t("add.description")}</DialogDescription>
        </DialogHeader>
        <div className="grid gap-2">
          <Label htmlFor={inputId}>{t("add.name")}</Label>
          <div className="relative">
            <Search
              aria-hidden
              className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
            />
            <Input
              id={inputId}
              value={keyword}
              placeholder={t("add.placeholder")}
              className="ps-8"
              onChange={(event) => {
                setKeyword(event.target.value);
                setChosen(null);
              }}
            />
          </div>
          <ul className="grid max-h-64 gap-1 overflow-y-auto" aria-label={t("add.title")} lang={locale}>
            {found.length === 0 ? (
              <li className="py-6 text-center text-sm text-muted-foreground">
                {search.isPending ? <Spinner className="mx-auto" /> : t("add.noResults")}
              </li>
            ) : (
              found.map((teacher) => {
                const selected = chosen?._id === teacher._id;
                return (
                  <li key={teacher._id}>
                    <button
                      type="button"
                      aria-pressed={selected}
                      onClick={() => setChosen(teacher)}
                      className={cn(
                        "flex w-full items-center gap-3 rounded-md px-2 py-1.5 text-start text-sm hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring",
                        selected && "bg-primary-soft",
                      )}
                    >
                      <Avatar
                        src={teacher.profilePicture}
                        alt=""
                        fallback={`${teacher.name.charAt(0)}${teacher.last.charAt(0)}`}
                        className="size-8"
                      />
                      <span className="min-w-0 flex-1 truncate">
                        {`${teacher.name} ${teacher.last}`.trim()}
                        {teacher.username ? (
                          <span className="block truncate text-xs text-muted-foreground">
                            @{teacher.username}
                          </span>
                        ) : null}
                      </span>
                      {selected ? <Check aria-hidden className="size-4 text-primary" /> : null}
                    </button>
                  </li>
                );
              })
            )}
          </ul>
        </div>
        <DialogFooter>
          <Button disabled={chosen === null || adding.isPending} onClick={add}>
            {adding.isPending ? <Spinner /> : null}
            {t("add.submit")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
