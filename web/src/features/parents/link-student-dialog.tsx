"use client";

import { searchSchoolStudents } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { LinkRelativeDialog } from "@/components/profile";
import { useOperation } from "@/lib/request";

/** Finds a student of the school by username and links them to the parent with the chosen relation. */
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
  const search = useOperation(searchSchoolStudents, { alert: false });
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
              if (succeeded) answer(reply.payload?.students ?? []);
            },
          },
        )
      }
      pairOf={(studentId) => ({ parentId, studentId })}
      texts={{
        title: t("linkStudent"),
        description: t("linkDescription"),
        relation: t("relation"),
        selectRelation: t("selectRelation"),
        relationOf: (relation) => t(`relations.${relation}`),
        search: t("searchStudent"),
        link: t("link"),
        linked: t("linked"),
        noResults: t("noStudents"),
      }}
    />
  );
}
