"use client";

import { addParentStudents, type ParentalRelation, parentalRelations, searchParents } from "@kelto/contract";
import { Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId, useRef, useState } from "react";
import { displayName } from "@/components/profile";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { useOperation } from "@/lib/request";

type FoundParent = {
  _id: string;
  name: string;
  last?: string | null;
  username?: string;
  profilePicture?: string | null;
};

/** A search of parents starts from the second typed character. */
export const searchFrom = 2;

export function LinkParentDialog({
  open,
  onOpenChange,
  studentId,
  onLinked,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  studentId: string;
  onLinked: () => void;
}) {
  const t = useTranslations("studentProfile.parents");
  const ids = useId();
  const [relation, setRelation] = useState<ParentalRelation | "">("");
  const [keyword, setKeyword] = useState("");
  const [found, setFound] = useState<FoundParent[]>([]);
  const [linking, setLinking] = useState<string | null>(null);
  const latestSearch = useRef(0);
  const search = useOperation(searchParents, { alert: false });
  const link = useOperation(addParentStudents, { alert: { successText: t("linked") } });

  function reset() {
    setRelation("");
    setKeyword("");
    setFound([]);
    latestSearch.current++;
  }

  function type(text: string) {
    setKeyword(text);
    const call = ++latestSearch.current;
    if (text.trim().length < searchFrom) {
      setFound([]);
      return;
    }
    search.mutate(
      { keyword: text.trim() },
      {
        onSuccess: ({ reply, succeeded }) => {
          // Only the answer to what is typed now is shown.
          if (call === latestSearch.current && succeeded) setFound(reply.payload?.parents ?? []);
        },
      },
    );
  }

  function linkParent(parentId: string) {
    if (relation === "" || linking !== null) return;
    setLinking(parentId);
    link.mutate(
      { parentId, students: [studentId], relationData: { parentalRelation: relation } },
      {
        onSuccess: ({ succeeded }) => {
          if (!succeeded) return;
          reset();
          onOpenChange(false);
          onLinked();
        },
        onSettled: () => setLinking(null),
      },
    );
  }

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("linkParent")}</DialogTitle>
          <DialogDescription>{t("linkDescription")}</DialogDescription>
        </DialogHeader>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor={`${ids}-relation`}>{t("relation")}</Label>
          <Select value={relation} onValueChange={(value) => setRelation(value as ParentalRelation)}>
            <SelectTrigger id={`${ids}-relation`} className="w-full">
              <SelectValue placeholder={t("selectRelation")} />
            </SelectTrigger>
            <SelectContent>
              {parentalRelations.map((option) => (
                <SelectItem key={option} value={option}>
                  {t(`relations.${option}`)}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
        </div>
        <div className="relative">
          <Search
            className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
            aria-hidden
          />
          <Input
            value={keyword}
            onChange={(event) => type(event.target.value)}
            placeholder={t("searchPlaceholder")}
            aria-label={t("searchPlaceholder")}
            className="ps-8"
          />
        </div>
        <ul className="flex max-h-72 flex-col gap-1.5 overflow-y-auto">
          {found.map((parent) => {
            const name = displayName(parent.name, parent.last);
            return (
              <li key={parent._id} className="flex items-center gap-3 rounded-md border px-3 py-2">
                <Avatar src={parent.profilePicture} alt={name} fallback={name.charAt(0)} />
                <span className="flex min-w-0 flex-1 flex-col">
                  <span className="truncate text-sm font-medium [unicode-bidi:plaintext]">{name}</span>
                  {parent.username ? (
                    <span className="truncate text-xs text-muted-foreground" dir="ltr">
                      @{parent.username}
                    </span>
                  ) : null}
                </span>
                <Button
                  size="sm"
                  disabled={relation === "" || linking !== null}
                  onClick={() => linkParent(parent._id)}
                >
                  {linking === parent._id ? <Spinner /> : null}
                  {t("link")}
                </Button>
              </li>
            );
          })}
        </ul>
      </DialogContent>
    </Dialog>
  );
}
