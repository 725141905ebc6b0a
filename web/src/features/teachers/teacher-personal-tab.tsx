"use client";

import { generateCardKey, type TeacherRecord, type TeacherRelation } from "@kelto/contract";
import { MessageSquare, Pencil, Trash2, UserMinus } from "lucide-react";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import {
  ProfileAccessCard,
  ProfileFact,
  ProfileFacts,
  ProfileHeader,
  ProfileSection,
} from "@/components/profile";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { useOperation } from "@/lib/request";
import { RelationDialog } from "./relation-dialog";
import { isKnownSalaryType, salaryAmountText } from "./salary-text";
import { cardUserOf } from "./teacher-card";
import { teacherPaths } from "./teacher-paths";
import { useTeacherRemoval } from "./teacher-removal";

export interface ShownTeacher {
  teacher: TeacherRecord;
  cardKey: string | undefined;
}

/** Who the teacher is, how they are paid, their card, and leaving the school. */
export function TeacherPersonalTab({
  shown,
  onChange,
}: {
  shown: ShownTeacher;
  onChange: (next: ShownTeacher) => void;
}) {
  const t = useTranslations("teacherProfile");
  const list = useTranslations("teachers");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const router = useRouter();
  const { teacher, cardKey } = shown;
  const relation = teacher.relation;
  const [editing, setEditing] = useState(false);
  const removal = useTeacherRemoval(() => router.back(), t("fireDefault"));
  const renewal = useOperation(generateCardKey);

  const typeText = (type: string | null) =>
    type === null ? "—" : isKnownSalaryType(type) ? list(`salaryTypes.${type}`) : type;
  const setRelation = (next: TeacherRelation) =>
    onChange({ ...shown, teacher: { ...teacher, relation: next } });

  return (
    <div className="flex flex-col gap-5">
      <ProfileHeader
        name={teacher.name}
        last={teacher.last}
        picture={teacher.profilePicture}
        subtitle={teacher.username ? `@${teacher.username}` : undefined}
        badges={
          relation ? (
            <Badge variant={relation.isActive ? "success" : "secondary"}>
              {relation.isActive ? t("active") : t("inactive")}
            </Badge>
          ) : null
        }
      />
      <ProfileFacts>
        <ProfileFact label={t("fullName")}>{`${teacher.name} ${teacher.last}`.trim()}</ProfileFact>
        <ProfileFact label={t("email")}>{teacher.email ?? ""}</ProfileFact>
        <ProfileFact label={t("phone")}>{teacher.phoneNumber ?? ""}</ProfileFact>
        <ProfileFact label={t("username")}>{teacher.username ?? ""}</ProfileFact>
      </ProfileFacts>
      {relation ? (
        <ProfileFacts>
          <ProfileFact label={t("salaryType")} description={t("salaryTypeHint")}>
            {typeText(relation.salaryType)}
          </ProfileFact>
          <ProfileFact label={t("salaryAmount")} description={t("salaryAmountHint")}>
            <span dir="ltr" className="tabular-nums">
              {salaryAmountText(relation.salaryType, relation.salaryAmount, locale, {
                currency: general("da"),
                session: list("units.session"),
                hour: list("units.hour"),
              })}
            </span>
          </ProfileFact>
          <ProfileFact label={t("editRelation")} description={t("editRelationHint")}>
            <Button variant="outline" size="sm" onClick={() => setEditing(true)}>
              <Pencil aria-hidden />
              {t("editRelation")}
            </Button>
          </ProfileFact>
          <ProfileFact label={t("status")} description={t("statusHint")}>
            {relation.isActive ? t("active") : t("inactive")}
          </ProfileFact>
        </ProfileFacts>
      ) : null}
      <ProfileSection
        title={t("registrationNumber")}
        description={teacher.username || "—"}
        action={
          <Button variant="outline" size="sm" onClick={() => router.push(teacherPaths.inbox(teacher._id))}>
            <MessageSquare aria-hidden />
            {t("contactTeacher")}
          </Button>
        }
      />
      <ProfileSection
        title={list("removal.fireTitle")}
        description={t("fireHint")}
        action={
          <Button
            size="sm"
            className="bg-warning text-white hover:bg-warning/90"
            onClick={() => removal.fire(teacher)}
          >
            <UserMinus aria-hidden />
            {list("removal.fireTitle")}
          </Button>
        }
      />
      <ProfileSection
        title={list("removal.deleteTitle")}
        description={t("deleteHint")}
        action={
          <Button variant="destructive" size="sm" onClick={() => removal.remove(teacher)}>
            <Trash2 aria-hidden />
            {list("removal.deleteTitle")}
          </Button>
        }
      />
      {/* biome-ignore lint/a11y/useValidAriaRole: the role printed on the card, not an ARIA role */}
      <ProfileAccessCard
        user={cardUserOf(teacher, cardKey)}
        role="teacher"
        generating={renewal.isPending}
        onGenerate={() =>
          renewal.mutate(
            { targetUserId: teacher._id },
            {
              onSuccess: ({ reply, succeeded }) => {
                const next = reply.payload?.cardKey;
                if (succeeded && next !== undefined) onChange({ ...shown, cardKey: next });
              },
            },
          )
        }
      />
      {relation ? (
        <RelationDialog
          open={editing}
          onOpenChange={setEditing}
          teacherId={teacher._id}
          relation={relation}
          onSaved={setRelation}
        />
      ) : null}
      {removal.dialogs}
    </div>
  );
}
