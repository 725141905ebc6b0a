"use client";

import { generateCardKey, getParentInfo, type LinkedChild, type ParentInfo } from "@kelto/contract";
import { Link2, MessageSquare, Trash2 } from "lucide-react";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useState } from "react";
import type { CardRole } from "@/components/access-card";
import {
  DocumentsSection,
  displayName,
  ProfileAccessCard,
  ProfileEmpty,
  ProfileFact,
  ProfileFacts,
  ProfileFrame,
  ProfileHeader,
  ProfileSection,
  useProfileRecord,
  useProfileTabs,
} from "@/components/profile";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { loadPage, useOperation } from "@/lib/request";
import { LinkStudentDialog } from "./link-student-dialog";
import { parentPaths } from "./parent-paths";
import { useParentRemoval } from "./parent-removal";

const tabs = ["personal", "students", "documents"] as const;
const cardRole: CardRole = "parent";
type Tab = (typeof tabs)[number];

export interface ParentRecord {
  parent: ParentInfo;
  cardKey: string | undefined;
  students: LinkedChild[];
}

/** The parent info of a reply, or undefined when it holds no parent. */
export function parentRecordOf(response: unknown): ParentRecord | undefined {
  const payload = (response as { payload?: Partial<ParentRecord> } | null)?.payload;
  if (!payload?.parent) return undefined;
  return { parent: payload.parent, cardKey: payload.cardKey, students: payload.students ?? [] };
}

/** One parent: their details and card, the children linked to them, and their documents. */
export function ParentProfile() {
  const t = useTranslations("parentProfile");
  const { tab, choose, id } = useProfileTabs<Tab>(tabs);
  const profile = useProfileRecord({
    id,
    operation: getParentInfo,
    bodyOf: (parentId) => ({ parentId }),
    pick: parentRecordOf,
  });
  const headings: Record<Tab, string> = {
    personal: t("headings.personal"),
    students: t("headings.students"),
    documents: t("headings.documents"),
  };
  return (
    <ProfileFrame
      state={profile.state}
      tabs={tabs.map((value) => ({ value, label: t(`tabs.${value}`) }))}
      tab={tab}
      onTabChange={choose}
      menuTitle={t("menuTitle")}
      menuDescription={t("menuDescription")}
      heading={headings[tab]}
      description={t("description")}
    >
      {profile.record && id ? (
        tab === "personal" ? (
          <PersonalTab
            record={profile.record}
            onCardKey={(cardKey) => profile.setRecord((held) => (held ? { ...held, cardKey } : held))}
          />
        ) : tab === "students" ? (
          <LinkedStudentsTab parentId={id} students={profile.record.students} onLinked={profile.reload} />
        ) : (
          <DocumentsSection ownerId={id} />
        )
      ) : null}
    </ProfileFrame>
  );
}

function PersonalTab({ record, onCardKey }: { record: ParentRecord; onCardKey: (cardKey: string) => void }) {
  const t = useTranslations("parentProfile");
  const router = useRouter();
  const { parent } = record;
  const renewal = useOperation(generateCardKey);
  const removal = useParentRemoval(() => router.back());
  return (
    <div className="grid gap-5 xl:grid-cols-[1fr_auto]">
      <div className="flex flex-col gap-5">
        <ProfileHeader name={parent.name} last={parent.last} picture={parent.profilePicture} />
        <ProfileFacts>
          <ProfileFact label={t("fullName")}>{displayName(parent.name, parent.last)}</ProfileFact>
          <ProfileFact label={t("email")}>
            <span dir="ltr">{parent.email}</span>
          </ProfileFact>
          <ProfileFact label={t("phone")}>
            <span dir="ltr">{parent.phoneNumber}</span>
          </ProfileFact>
          <ProfileFact label={t("username")}>{parent.username}</ProfileFact>
        </ProfileFacts>
        <ProfileSection
          title={t("registrationNumber")}
          action={
            <Button variant="outline" onClick={() => router.push(parentPaths.inbox(parent._id))}>
              <MessageSquare aria-hidden />
              {t("contactParent")}
            </Button>
          }
        >
          <p className="text-sm text-muted-foreground" dir="ltr">
            {parent.username || "—"}
          </p>
        </ProfileSection>
        <ProfileSection
          title={t("deleteParent")}
          description={t("deleteParentHint")}
          action={
            <Button
              variant="destructive"
              onClick={() =>
                removal.remove(parent._id, {
                  name: parent.name,
                  last: parent.last,
                  picture: parent.profilePicture,
                })
              }
            >
              <Trash2 aria-hidden />
              {t("deleteParent")}
            </Button>
          }
        />
      </div>
      <ProfileAccessCard
        user={{
          name: parent.name,
          last: parent.last,
          email: parent.email ?? "",
          phoneNumber: parent.phoneNumber ?? "",
          profilePicture: parent.profilePicture ?? "",
          cardKey: record.cardKey,
        }}
        role={cardRole}
        generating={renewal.isPending}
        onGenerate={() =>
          renewal.mutate(
            { targetUserId: parent._id },
            {
              onSuccess: ({ reply, succeeded }) => {
                const cardKey = reply.payload?.cardKey;
                if (succeeded && cardKey !== undefined) onCardKey(cardKey);
              },
            },
          )
        }
      />
      {removal.dialog}
    </div>
  );
}

function LinkedStudentsTab({
  parentId,
  students,
  onLinked,
}: {
  parentId: string;
  students: readonly LinkedChild[];
  onLinked: () => void;
}) {
  const t = useTranslations("parentProfile");
  const [open, setOpen] = useState(false);
  return (
    <ProfileSection
      title={t("headings.students")}
      action={
        <Button onClick={() => setOpen(true)}>
          <Link2 aria-hidden />
          {t("linkStudent")}
        </Button>
      }
    >
      {students.length === 0 ? (
        <ProfileEmpty>{t("noStudents")}</ProfileEmpty>
      ) : (
        <ul className="grid gap-2 sm:grid-cols-2">
          {students.map((student) => {
            const name = displayName(student.name, student.last);
            return (
              <li key={student._id}>
                <button
                  type="button"
                  onClick={() => loadPage(parentPaths.student(student._id))}
                  className="flex w-full items-center gap-3 rounded-lg border p-3 text-start hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
                >
                  <Avatar
                    className="size-10"
                    src={student.profilePicture}
                    alt={name}
                    fallback={`${student.name.charAt(0)}${student.last.charAt(0)}`}
                  />
                  <span className="min-w-0 flex-1">
                    <span className="block truncate text-sm font-medium">{name}</span>
                    <span className="block truncate text-xs text-muted-foreground" dir="ltr">
                      {student.phoneNumber || "—"} · {student.email || "—"}
                    </span>
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <LinkStudentDialog parentId={parentId} open={open} onOpenChange={setOpen} onLinked={onLinked} />
    </ProfileSection>
  );
}
