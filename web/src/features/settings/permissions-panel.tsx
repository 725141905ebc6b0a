"use client";

import { updateSettings } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Skeleton } from "@/components/ui/skeleton";
import { Switch } from "@/components/ui/switch";
import { alert } from "@/lib/alerts";
import { useOperation } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { SettingRow, SettingsCard } from "./settings-card";
import {
  afterPermissionsSaved,
  type LoadedSettings,
  paymentChoiceOf,
  paymentChoices,
  paymentValueOf,
  permissionNames,
  permissionsBody,
} from "./settings-record";

const permissionTexts = {
  allowTeacherToContactStudent: ["contactTeacher", "contactTeacherDescription"],
  allowTeacherToUpdateAttendance: ["attendanceManagement", "attendanceManagementDescription"],
  allowTeacherToPost: ["publicationPermission", "publicationPermissionDescription"],
  allowTeacherToAddEvents: ["calendarAccess", "calendarAccessDescription"],
  viewContentForNotEnrolled: ["viewContentForNotEnrolled", "viewContentForNotEnrolledDescription"],
} as const;

const choiceTexts = {
  present: "payOnlyAttended",
  all: "payAllSessions",
  justified: "payAllExceptJustified",
} as const;

/** The teachers' permissions, the session payment method and the reference day. */
export function PermissionsPanel({
  loaded,
  onSaved,
}: {
  loaded: LoadedSettings | null;
  onSaved: (record: LoadedSettings) => void;
}) {
  const t = useTranslations("settings");
  const { config } = useSchoolConfig();
  const [edited, setEdited] = useState<LoadedSettings | null>(loaded);
  const referenceId = useId();
  const save = useOperation(updateSettings, { alert: { successText: t("settingsUpdated") } });

  useEffect(() => setEdited(loaded), [loaded]);

  if (loaded === null || edited === null) {
    return (
      <SettingsCard title={t("permissions")}>
        {Array.from({ length: 4 }, (_, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: fixed placeholder rows
          <Skeleton key={index} className="h-10 w-full" />
        ))}
      </SettingsCard>
    );
  }

  const showsPaymentMethod = config.hasStudentPayments && config.structure === "flat";

  async function apply() {
    if (loaded === null || edited === null) return;
    const sent = permissionsBody(edited);
    const result = await save.mutateAsync({ settingsData: sent }).catch(() => null);
    if (result?.succeeded) onSaved(afterPermissionsSaved(loaded, sent));
  }

  function discard() {
    setEdited(loaded);
    alert({ status: "information", message: t("changesDiscarded"), position: "top-center" });
  }

  return (
    <SettingsCard
      title={t("permissions")}
      actions={
        <>
          <Button variant="outline" onClick={discard} disabled={save.isPending}>
            {t("discard")}
          </Button>
          <Button onClick={() => void apply()} disabled={save.isPending}>
            {save.isPending ? "..." : t("applyChanges")}
          </Button>
        </>
      }
    >
      {permissionNames.map((name) => {
        const [title, description] = permissionTexts[name];
        const id = `${referenceId}-${name}`;
        return (
          <SettingRow
            key={name}
            htmlFor={id}
            title={t(title)}
            description={t(description)}
            control={
              <Switch
                id={id}
                checked={edited[name] === true}
                onCheckedChange={(checked) => setEdited({ ...edited, [name]: checked })}
              />
            }
          />
        );
      })}
      {showsPaymentMethod ? (
        <SettingRow
          htmlFor={`${referenceId}-payment`}
          title={t("sessionPaymentMethod")}
          description={t("sessionPaymentMethodDescription")}
          control={
            <Select
              value={paymentChoiceOf(edited.payForOnlyPresence)}
              onValueChange={(choice) =>
                setEdited({
                  ...edited,
                  payForOnlyPresence: paymentValueOf(choice as (typeof paymentChoices)[number]),
                })
              }
            >
              <SelectTrigger id={`${referenceId}-payment`} className="w-full sm:w-72">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {paymentChoices.map((choice) => (
                  <SelectItem key={choice} value={choice}>
                    {t(choiceTexts[choice])}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          }
        />
      ) : null}
      <SettingRow
        htmlFor={referenceId}
        title={t("referenceDay")}
        description={t("referenceDayDescription")}
        control={
          <Input
            id={referenceId}
            inputMode="numeric"
            className="w-full sm:w-72"
            placeholder={t("referenceDayPlaceholder")}
            value={edited.refDate ?? ""}
            onChange={(event) => setEdited({ ...edited, refDate: event.target.value })}
          />
        }
      />
    </SettingsCard>
  );
}
