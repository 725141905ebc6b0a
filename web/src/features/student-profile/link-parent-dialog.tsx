"use client";

import { searchParents } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { LinkRelativeDialog } from "@/components/profile";
import { useOperation } from "@/lib/request";

/** Finds a parent of the school by username and links them to the student with the chosen relation. */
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
  const search = useOperation(searchParents, { alert: false });
  return (
    <LinkRelativeDialog
      open={open}
      onOpenChange={onOpenChange}
      onLinked={onLinked}
      find={(keyword, answer) =>
        search.mutate(
          { keyword },
          {
            onSuccess: ({ reply, succeeded }) => {
              if (succeeded) answer(reply.payload?.parents ?? []);
            },
          },
        )
      }
      pairOf={(parentId) => ({ parentId, studentId })}
      texts={{
        title: t("linkParent"),
        description: t("linkDescription"),
        relation: t("relation"),
        selectRelation: t("selectRelation"),
        relationOf: (relation) => t(`relations.${relation}`),
        search: t("searchPlaceholder"),
        link: t("link"),
        linked: t("linked"),
      }}
    />
  );
}
