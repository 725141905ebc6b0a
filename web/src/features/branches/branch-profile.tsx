"use client";

import { getUserProfile, type ProfileUser } from "@kelto/contract";
import { MessageSquare, Trash2 } from "lucide-react";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import {
  DocumentsSection,
  ProfileFact,
  ProfileFacts,
  ProfileFrame,
  ProfileHeader,
  ProfileSection,
  useProfileRecord,
  useProfileTabs,
} from "@/components/profile";
import { Button } from "@/components/ui/button";
import { branchPaths } from "./branch-paths";
import { useBranchRemoval } from "./branch-removal";
import { schoolTypeKey } from "./branch-types";

const tabs = ["personal", "documents"] as const;
type Tab = (typeof tabs)[number];

/** The branch in a profile reply: the `user` beside the status, else in the payload. */
export function branchOfReply(response: unknown): ProfileUser | undefined {
  const reply = response as { user?: ProfileUser; payload?: { user?: ProfileUser } } | null;
  return reply?.user ?? reply?.payload?.user ?? undefined;
}

/** One branch: its details, type and registration number, its documents, and its removal. */
export function BranchProfile() {
  const t = useTranslations("schools");
  const { tab, choose, id } = useProfileTabs<Tab>(tabs);
  const profile = useProfileRecord({
    id,
    operation: getUserProfile,
    bodyOf: (targetUserId) => ({ targetUserId }),
    pick: branchOfReply,
  });
  return (
    <ProfileFrame
      state={profile.state}
      tabs={tabs.map((value) => ({ value, label: t(`profile.tabs.${value}`) }))}
      tab={tab}
      onTabChange={choose}
      menuTitle={t("profile.menuTitle")}
      menuDescription={t("profile.menuDescription")}
      heading={t(`profile.headings.${tab}`)}
      description={t("profile.description")}
      errorTitle={t("profile.notFound")}
      errorDescription={t("profile.description")}
    >
      {profile.record && id ? (
        tab === "personal" ? (
          <PersonalTab branch={profile.record} />
        ) : (
          <DocumentsSection ownerId={id} />
        )
      ) : null}
    </ProfileFrame>
  );
}

function PersonalTab({ branch }: { branch: ProfileUser }) {
  const t = useTranslations("schools");
  const router = useRouter();
  const removal = useBranchRemoval(() => router.push(branchPaths.list()));
  const typeKey = branch.schoolType ? schoolTypeKey(branch.schoolType) : null;
  return (
    <div className="flex flex-col gap-5">
      <ProfileHeader name={branch.name} picture={branch.profilePicture} />
      <ProfileFacts>
        <ProfileFact label={t("profile.name")}>{branch.name}</ProfileFact>
        <ProfileFact label={t("profile.email")}>
          <span dir="ltr">{branch.email}</span>
        </ProfileFact>
        <ProfileFact label={t("profile.contact")}>
          <span dir="ltr">{branch.phoneNumber}</span>
        </ProfileFact>
        <ProfileFact label={t("profile.registrationNumber")}>{branch.username}</ProfileFact>
      </ProfileFacts>
      <ProfileSection title={t("columns.schoolType")}>
        <p className="text-sm text-muted-foreground">{typeKey === null ? "—" : t(typeKey)}</p>
      </ProfileSection>
      <ProfileSection
        title={t("profile.registrationNumber")}
        action={
          <Button variant="outline" onClick={() => router.push(branchPaths.inbox(branch._id))}>
            <MessageSquare aria-hidden />
            {t("profile.contactBranch")}
          </Button>
        }
      >
        <p className="text-sm text-muted-foreground" dir="ltr">
          {branch.username || "—"}
        </p>
      </ProfileSection>
      <ProfileSection
        title={t("deleteBranch")}
        description={t("profile.deleteHint")}
        action={
          <Button
            variant="destructive"
            onClick={() => removal.remove(branch._id, { name: branch.name, picture: branch.profilePicture })}
          >
            <Trash2 aria-hidden />
            {t("deleteBranch")}
          </Button>
        }
      />
      {removal.dialog}
    </div>
  );
}
