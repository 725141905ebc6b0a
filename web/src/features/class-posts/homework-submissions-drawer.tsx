"use client";

import { getHomeworksStudents, type HomeworkSubmission, respondHomework } from "@kelto/contract";
import { Send } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { useOperation } from "@/lib/request";
import { DrawerFrame } from "./drawer-frame";
import { PostAttachments } from "./post-attachments";
import { postDate } from "./post-dates";
import { PersonAvatar, personName } from "./post-person";
import { PostText } from "./post-text";
import { readPayload } from "./read-page";
import { drawerPage, useDrawerList } from "./use-drawer-list";

/** When a submission was made: `createdAt`, else `_creationTime`. */
export const submittedAt = (submission: HomeworkSubmission): number | null =>
  submission.createdAt ?? submission._creationTime ?? null;

/** "overdue" or "onTime" against the deadline; null when either time is missing. */
export function timeliness(
  submission: HomeworkSubmission,
  deadline: number | null,
): "overdue" | "onTime" | null {
  const at = submittedAt(submission);
  if (deadline === null || at === null) return null;
  return at > deadline ? "overdue" : "onTime";
}

/** The students' answers to one homework, each with its note, files and the school's response. */
export function HomeworkSubmissionsDrawer({
  open,
  onOpenChange,
  classroomId,
  homeworkId,
  deadline,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  classroomId: string;
  homeworkId: string;
  deadline: number | null;
}) {
  const t = useTranslations("classPosts.homework");
  const reading = useOperation(getHomeworksStudents, { alert: false });
  const list = useDrawerList<HomeworkSubmission>(
    open,
    async (cursor) => {
      const payload = await readPayload(reading.mutateAsync, {
        classroomId,
        homeworkId,
        pagination: { numItems: 20, cursor },
      });
      if (payload === null) return null;
      return drawerPage(payload.homeworks, payload);
    },
    homeworkId,
  );
  return (
    <DrawerFrame
      open={open}
      onOpenChange={onOpenChange}
      title={t("title")}
      emptyText={t("none")}
      {...list.frame}
    >
      <ul className="grid gap-3">
        {list.items.map((submission) => (
          <SubmissionLine
            key={submission._id}
            submission={submission}
            deadline={deadline}
            onResponded={(response) =>
              list.replace(
                (item) => item._id === submission._id,
                (item) => ({ ...item, response }),
              )
            }
          />
        ))}
      </ul>
    </DrawerFrame>
  );
}

function SubmissionLine({
  submission,
  deadline,
  onResponded,
}: {
  submission: HomeworkSubmission;
  deadline: number | null;
  onResponded: (response: string) => void;
}) {
  const t = useTranslations("classPosts.homework");
  const [draft, setDraft] = useState("");
  const responding = useOperation(respondHomework, {});
  const at = submittedAt(submission);
  const badge = timeliness(submission, deadline);
  const send = async () => {
    if (draft.trim() === "" || responding.isPending) return;
    const payload = await readPayload(responding.mutateAsync, { submissionId: submission._id, note: draft });
    if (payload === null) return;
    const returned =
      (payload as { submission?: HomeworkSubmission }).submission ?? (payload as HomeworkSubmission);
    onResponded(returned.response ?? returned.note ?? draft);
    setDraft("");
  };
  return (
    <li className="grid gap-2 rounded-md border p-3">
      <div className="flex items-start gap-3">
        <PersonAvatar person={submission.student} className="size-8" />
        <div className="min-w-0 flex-1">
          <p className="text-sm font-medium">{personName(submission.student)}</p>
          {at !== null ? <p className="text-xs text-muted-foreground">{postDate(at, "en-US")}</p> : null}
        </div>
        {badge ? <Badge variant={badge === "overdue" ? "error" : "success"}>{t(badge)}</Badge> : null}
      </div>
      {submission.note ? <PostText content={submission.note} /> : null}
      <PostAttachments attachments={submission.attachments} />
      {submission.response ? (
        <p className="rounded-md bg-muted px-3 py-2 text-sm">
          <span className="font-medium">{t("response")}:</span> {submission.response}
        </p>
      ) : (
        <div className="flex gap-1">
          <Input
            value={draft}
            placeholder={t("placeholder")}
            aria-label={t("placeholder")}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                void send();
              }
            }}
          />
          <Button
            size="icon"
            onClick={() => void send()}
            disabled={draft.trim() === "" || responding.isPending}
            aria-label={t("send")}
          >
            <Send className="rtl:-scale-x-100" />
          </Button>
        </div>
      )}
    </li>
  );
}
