"use client";

import { addParentStudents, type ParentalRelation, parentalRelations } from "@kelto/contract";
import { Search } from "lucide-react";
import { useId, useRef, useState } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { useOperation } from "@/lib/request";
import { displayName } from "./profile-header";

interface LinkCandidate {
  _id: string;
  name: string;
  last?: string | null;
  username?: string;
  profilePicture?: string | null;
}

interface LinkRelativeTexts {
  title: string;
  description: string;
  relation: string;
  selectRelation: string;
  relationOf: (relation: ParentalRelation) => string;
  search: string;
  link: string;
  linked: string;
  /** Shown when a search finds no one; without it the list stays empty. */
  noResults?: string;
}

/** The search needs two characters; a shorter text asks nothing and shows nothing. */
const linkSearchMinimum = 2;

/**
 * Links a parent and a student with the chosen relation, the other side found by username. The
 * page says how to search (`find` answers the found people) and which pair a found person makes.
 * Only the newest search's answer is shown, so a slow reply to an earlier text never replaces it;
 * closing the dialog forgets what was typed and chosen.
 */
export function LinkRelativeDialog({
  open,
  onOpenChange,
  onLinked,
  find,
  pairOf,
  texts,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onLinked: () => void;
  find: (keyword: string, answer: (found: LinkCandidate[]) => void) => void;
  pairOf: (foundId: string) => { parentId: string; studentId: string };
  texts: LinkRelativeTexts;
}) {
  const ids = useId();
  const [relation, setRelation] = useState<ParentalRelation | "">("");
  const [keyword, setKeyword] = useState("");
  const [found, setFound] = useState<LinkCandidate[] | null>(null);
  const [linking, setLinking] = useState<string | null>(null);
  const latestSearch = useRef(0);
  const link = useOperation(addParentStudents, {
    alert: { successText: texts.linked, position: "top-center" },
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
    if (text.trim().length < linkSearchMinimum) {
      setFound(null);
      return;
    }
    find(text.trim(), (answer) => {
      if (asked === latestSearch.current) setFound(answer);
    });
  }

  function linkTo(foundId: string) {
    if (relation === "" || linking !== null) return;
    setLinking(foundId);
    const { parentId, studentId } = pairOf(foundId);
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
          <DialogTitle>{texts.title}</DialogTitle>
          <DialogDescription>{texts.description}</DialogDescription>
        </DialogHeader>
        <div className="flex flex-col gap-1.5">
          <Label htmlFor={`${ids}-relation`}>{texts.relation}</Label>
          <Select value={relation} onValueChange={(value) => setRelation(value as ParentalRelation)}>
            <SelectTrigger id={`${ids}-relation`} className="w-full">
              <SelectValue placeholder={texts.selectRelation} />
            </SelectTrigger>
            <SelectContent>
              {parentalRelations.map((option) => (
                <SelectItem key={option} value={option}>
                  {texts.relationOf(option)}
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
            onChange={(event) => typed(event.target.value)}
            placeholder={texts.search}
            aria-label={texts.search}
            className="ps-8"
          />
        </div>
        <ul className="flex max-h-72 flex-col gap-1.5 overflow-y-auto">
          {found !== null && found.length === 0 && texts.noResults !== undefined ? (
            <li className="py-6 text-center text-sm text-muted-foreground">{texts.noResults}</li>
          ) : (
            (found ?? []).map((person) => {
              const name = displayName(person.name, person.last);
              return (
                <li key={person._id} className="flex items-center gap-3 rounded-md border px-3 py-2">
                  <Avatar
                    src={person.profilePicture}
                    alt={name}
                    fallback={`${person.name.charAt(0)}${person.last?.charAt(0) ?? ""}`}
                  />
                  <span className="flex min-w-0 flex-1 flex-col">
                    <span className="truncate text-sm font-medium [unicode-bidi:plaintext]">{name}</span>
                    {person.username ? (
                      <span className="truncate text-xs text-muted-foreground" dir="ltr">
                        @{person.username}
                      </span>
                    ) : null}
                  </span>
                  <Button
                    size="sm"
                    disabled={relation === "" || linking !== null}
                    onClick={() => linkTo(person._id)}
                    aria-label={`${texts.link} ${name}`}
                  >
                    {linking === person._id ? <Spinner /> : null}
                    {texts.link}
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
