"use client";

import { deleteParentStudentRelation, getStudentParents, type LinkedParent } from "@kelto/contract";
import { Link2, Link2Off, Mail, Phone } from "lucide-react";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { displayName, ProfileEmpty, ProfileError } from "@/components/profile";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import { LinkParentDialog } from "./link-parent-dialog";

const relationTones: Record<string, string> = {
  father: "bg-information-soft text-information",
  mother: "bg-pink-100 text-pink-700 dark:bg-pink-950 dark:text-pink-300",
};

export function ParentsTab({ studentId }: { studentId: string }) {
  const t = useTranslations("studentProfile.parents");
  const [links, setLinks] = useState<LinkedParent[]>([]);
  const [state, setState] = useState<"loading" | "error" | "ready">("loading");
  const [linkOpen, setLinkOpen] = useState(false);
  const [unlinking, setUnlinking] = useState<LinkedParent | null>(null);
  const read = useOperation(getStudentParents, { alert: false });
  const unlink = useOperation(deleteParentStudentRelation, { alert: { successText: t("unlinked") } });
  const mutate = useRef(read.mutate);
  mutate.current = read.mutate;

  const reload = useCallback(() => {
    mutate.current(
      { targetUserId: studentId },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (succeeded && reply.payload?.parents !== undefined) {
            setLinks(reply.payload.parents);
            setState("ready");
          } else setState((current) => (current === "ready" ? current : "error"));
        },
        onError: () => setState((current) => (current === "ready" ? current : "error")),
      },
    );
  }, [studentId]);

  useEffect(() => {
    setState("loading");
    reload();
  }, [reload]);

  function confirmUnlink() {
    if (unlinking === null) return;
    unlink.mutate(
      { requestId: unlinking._id },
      {
        onSuccess: ({ succeeded }) => {
          if (!succeeded) return;
          setUnlinking(null);
          reload();
        },
      },
    );
  }

  return (
    <section className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <h2 className="text-base font-semibold">{t("linkedParents")}</h2>
        <Button size="sm" onClick={() => setLinkOpen(true)}>
          <Link2 aria-hidden />
          {t("linkParent")}
        </Button>
      </div>
      {state === "loading" ? (
        <Skeleton className="h-24 w-full" />
      ) : state === "error" ? (
        <ProfileError />
      ) : links.length === 0 ? (
        <ProfileEmpty>{t("noParents")}</ProfileEmpty>
      ) : (
        <ul className="grid gap-3 md:grid-cols-2">
          {links.map((link) => {
            const name = displayName(link.parent.name, link.parent.last);
            const relation = link.relation?.parentalRelation ?? null;
            return (
              <li key={link._id} className="flex items-start gap-3 rounded-lg border bg-card p-4">
                <Avatar
                  className="size-11"
                  src={link.parent.profilePicture}
                  alt={name}
                  fallback={name.charAt(0)}
                />
                <div className="flex min-w-0 flex-1 flex-col gap-1">
                  <div className="flex flex-wrap items-center gap-2">
                    <span className="truncate font-medium [unicode-bidi:plaintext]">{name}</span>
                    <span
                      className={cn(
                        "rounded-full px-2 py-0.5 text-xs font-medium",
                        (relation && relationTones[relation]) || "bg-muted text-muted-foreground",
                      )}
                    >
                      {relation ? t(`relations.${relation}`) : t("na")}
                    </span>
                  </div>
                  {link.parent.phoneNumber ? (
                    <span className="flex items-center gap-1.5 text-xs text-muted-foreground" dir="ltr">
                      <Phone className="size-3" aria-hidden />
                      {link.parent.phoneNumber}
                    </span>
                  ) : null}
                  {link.parent.email ? (
                    <span className="flex items-center gap-1.5 text-xs break-all text-muted-foreground">
                      <Mail className="size-3" aria-hidden />
                      {link.parent.email}
                    </span>
                  ) : null}
                </div>
                <Button
                  variant="ghost"
                  size="icon"
                  className="text-error hover:text-error"
                  aria-label={t("unlinkNamed", { name })}
                  onClick={() => setUnlinking(link)}
                >
                  <Link2Off aria-hidden />
                </Button>
              </li>
            );
          })}
        </ul>
      )}
      <LinkParentDialog open={linkOpen} onOpenChange={setLinkOpen} studentId={studentId} onLinked={reload} />
      <AlertDialog open={unlinking !== null} onOpenChange={(open) => (open ? undefined : setUnlinking(null))}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("unlinkParent")}</AlertDialogTitle>
            <AlertDialogDescription>{t("unlinkConfirm")}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t("cancel")}</AlertDialogCancel>
            <Button variant="destructive" disabled={unlink.isPending} onClick={confirmUnlink}>
              {unlink.isPending ? <Spinner /> : null}
              {t("unlink")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </section>
  );
}
