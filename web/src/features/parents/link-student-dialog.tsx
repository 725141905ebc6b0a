"use client";

import {
  addParentStudents,
  type ParentalRelation,
  parentalRelations,
  searchSchoolStudents,
} from "@kelto/contract";
import { Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useRef, useState } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { useOperation } from "@/lib/request";

type Found = { _id: string; name: string; last: string; username?: string; profilePicture?: string | null };

/** The search needs two characters; a shorter text asks nothing and shows nothing. */
export const searchMinimum = 2;

/**
 * Finds a student of the school by username and links them to the parent with the chosen relation.
 * Only the newest search's answer is shown, so a slow reply to an earlier text never replaces it.
 */
export function LinkStudentDialog({
  parentId,
  open,
  onOpenChange,
  onLinked,
}: {
  parentId: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onLinked: () => void;
}) {
  const t = useTranslations("parentProfile");
  const [relation, setRelation] = useState<ParentalRelation | "">("");
  const [keyword, setKeyword] = useState("");
  const [found, setFound] = useState<Found[] | null>(null);
  const [linking, setLinking] = useState<string | null>(null);
  const latestSearch = useRef(0);
  const search = useOperation(searchSchoolStudents, { alert: false });
  const link = useOperation(addParentStudents, {
    alert: { successText: t("linked"), position: "top-center" },
  });

  function reset() {
    setRelation("");
    setKeyword("");
    setFound(null);
    latestSearch.current++;
  }

  function typed(text: string) {
    setKeyword(text);
    const asked = ++latestSearch.current;
    if (text.trim().length < searchMinimum) {
      setFound(null);
      return;
    }
    search.mutate(
      { keyword: text.trim() },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (asked === latestSearch.current && succeeded) setFound(reply.payload?.students ?? []);
        },
      },
    );
  }

  function linkStudent(studentId: string) {
    if (relation === "") return;
    setLinking(studentId);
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
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) reset();
        onOpenChange(next);
      }}
    >
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("linkStudent")}</DialogTitle>
          <DialogDescription>{t("linkDescription")}</DialogDescription>
        </DialogHeader>
        <div className="grid gap-1.5">
          <Label htmlFor="link-relation">{t("relation")}</Label>
          <Select value={relation} onValueChange={(value) => setRelation(value as ParentalRelation)}>
            <SelectTrigger id="link-relation">
              <SelectValue placeholder={t("selectRelation")} />
            </SelectTrigger>
            <SelectContent>
              {parentalRelations.map((value) => (
                <SelectItem key={value} value={value}>
                  {t(`relations.${value}`)}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
        </div>
        <div className="relative">
          <Search
            aria-hidden
            className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
          />
          <Input
            value={keyword}
            onChange={(event) => typed(event.target.value)}
            placeholder={t("searchStudent")}
            aria-label={t("searchStudent")}
            className="ps-8"
          />
        </div>
        <ul className="flex max-h-72 min-h-16 flex-col gap-1 overflow-y-auto">
          {found !== null && found.length === 0 ? (
            <li className="py-6 text-center text-sm text-muted-foreground">{t("noStudents")}</li>
          ) : (
            (found ?? []).map((student) => {
              const name = `${student.name} ${student.last}`.trim();
              return (
                <li
                  key={student._id}
                  className="flex items-center gap-3 rounded-md px-2 py-1.5 hover:bg-accent"
                >
                  <Avatar
                    className="size-9"
                    src={student.profilePicture}
                    alt={name}
                    fallback={`${student.name.charAt(0)}${student.last.charAt(0)}`}
                  />
                  <div className="min-w-0 flex-1">
                    <p className="truncate text-sm font-medium">{name}</p>
                    {student.username ? (
                      <p className="truncate text-xs text-muted-foreground" dir="ltr">
                        @{student.username}
                      </p>
                    ) : null}
                  </div>
                  <Button
                    size="sm"
                    disabled={relation === "" || linking !== null}
                    onClick={() => linkStudent(student._id)}
                    aria-label={`${t("link")} ${name}`}
                  >
                    {linking === student._id ? <Spinner /> : null}
                    {t("link")}
                  </Button>
                </li>
              );
            })
          )}
        </ul>
      </DialogContent>
    </Dialog>
  );
}
