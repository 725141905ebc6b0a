"use client";

import { generateCardKey } from "@kelto/contract";
import { MessageSquare, Trash2 } from "lucide-react";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import type { CardRole, CardUser } from "@/components/access-card";
import { useAccountDeletion } from "@/components/list";
import {
  displayName,
  ProfileAccessCard,
  ProfileFact,
  ProfileFacts,
  ProfileHeader,
  ProfileSection,
} from "@/components/profile";
import { Button } from "@/components/ui/button";
import { localePath, useOperation } from "@/lib/request";
import type { StudentRecord } from "./student-record";

/** The badge and print type of a student's card. */
const cardRole: CardRole = "student";

const frenchDate = new Intl.DateTimeFormat("fr-FR", { day: "numeric", month: "long", year: "numeric" });

function place(location: StudentRecord["user"]["location"]): string {
  return [location?.commune, location?.wilaya]
    .map((part) => (part ?? "").trim())
    .filter((part) => part !== "")
    .join(", ");
}

export function PersonalTab({
  student,
  onCardKey,
}: {
  student: StudentRecord;
  onCardKey: (cardKey: string) => void;
}) {
  const t = useTranslations("studentProfile.personal");
  const router = useRouter();
  const { user } = student;
  const name = displayName(user.name, user.last);
  const removal = useAccountDeletion(() => router.back(), {
    title: t("deleteStudent"),
    description: t("deleteConfirm"),
    confirm: t("deleteStudent"),
  });
  const renewal = useOperation(generateCardKey, {
    actions: {
      onSuccess: (payload) => {
        if (payload?.cardKey) onCardKey(payload.cardKey);
      },
    },
  });
  const card: CardUser = {
    name: user.name,
    last: user.last ?? "",
    email: user.email ?? "",
    phoneNumber: user.phoneNumber ?? "",
    profilePicture: user.profilePicture ?? "",
    username: user.username,
    cardKey: student.cardKey,
  };

  return (
    <div className="flex flex-col gap-5">
      <ProfileHeader
        name={user.name}
        last={user.last}
        picture={user.profilePicture}
        subtitle={user.username}
      />
      <ProfileFacts>
        <ProfileFact label={t("fullName")}>{name}</ProfileFact>
        <ProfileFact label={t("dateOfBirth")}>
          {typeof user.DOB === "number" ? frenchDate.format(new Date(user.DOB)) : null}
        </ProfileFact>
        <ProfileFact label={t("email")}>{user.email}</ProfileFact>
        <ProfileFact label={t("phoneNumber")}>{user.phoneNumber}</ProfileFact>
      </ProfileFacts>
      <ProfileSection
        title={t("registrationNumber")}
        description={user.username || "—"}
        action={
          <Button
            variant="outline"
            onClick={() => router.push(localePath(`/u/inbox/?${new URLSearchParams({ userId: user._id })}`))}
          >
            <MessageSquare aria-hidden />
            {t("contactStudent")}
          </Button>
        }
      />
      <ProfileSection title={t("address")} description={t("addressDescription")}>
        <p className="text-sm [unicode-bidi:plaintext]">{place(user.location) || "—"}</p>
      </ProfileSection>
      <ProfileSection title={t("accessCard")}>
        <ProfileAccessCard
          user={card}
          role={cardRole}
          generating={renewal.isPending}
          onGenerate={() => renewal.mutate({ targetUserId: user._id })}
        />
      </ProfileSection>
      <ProfileSection
        title={t("deleteStudent")}
        description={t("deleteDescription")}
        className="border-error/40"
        action={
          <Button
            variant="destructive"
            onClick={() =>
              removal.open(
                { targetType: "student", targetUserId: user._id },
                { name: user.name, last: user.last ?? "", picture: user.profilePicture },
              )
            }
          >
            <Trash2 aria-hidden />
            {t("deleteStudent")}
          </Button>
        }
      />
      {removal.dialog}
    </div>
  );
}
