"use client";

import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { PinChangeDialog } from "./pin-change-dialog";
import { SettingRow, SettingsCard } from "./settings-card";
import type { LoadedSettings } from "./settings-record";

/** The class PIN: never shown, only replaced through the PIN dialog. */
export function SecurityPanel({
  loaded,
  dialogOpen,
  onDialogOpenChange,
  onSaved,
}: {
  loaded: LoadedSettings | null;
  dialogOpen: boolean;
  onDialogOpenChange: (open: boolean) => void;
  onSaved: (record: LoadedSettings) => void;
}) {
  const t = useTranslations("settings");
  return (
    <SettingsCard title={t("security")}>
      <SettingRow
        title={t("pinCode")}
        description={t("pinCodeDescription")}
        control={
          <Button variant="outline" disabled={loaded === null} onClick={() => onDialogOpenChange(true)}>
            {t("resetPinCode")}
          </Button>
        }
      />
      {loaded !== null && (
        <PinChangeDialog
          open={dialogOpen}
          onOpenChange={onDialogOpenChange}
          loaded={loaded}
          onSaved={onSaved}
        />
      )}
    </SettingsCard>
  );
}
