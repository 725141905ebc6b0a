"use client";

import { ImageUp, RotateCcw } from "lucide-react";
import { useRef } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { Checkbox } from "@/components/ui/checkbox";
import { Label } from "@/components/ui/label";
import { Progress } from "@/components/ui/progress";
import { Spinner } from "@/components/ui/spinner";
import { type RegistrationKind, type RegistrationValues, registrationProgress } from "./registration-values";
import { useRegistrationTexts } from "./registration-wording";

export type SidePanelProps = {
  kind: RegistrationKind;
  values: RegistrationValues;
  badge: string;
  uploading: boolean;
  onPicture: (file: File) => void;
  onSwitch: (on: boolean) => void;
  onReset: () => void;
};

function Line({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex justify-between gap-3 text-sm">
      <span className="text-muted-foreground">{label}</span>
      <span className="min-w-0 truncate text-end">{value.trim() === "" ? "—" : value}</span>
    </div>
  );
}

function Step({ title, hint, percent }: { title: string; hint: string; percent: number }) {
  return (
    <div className="grid gap-1.5">
      <div className="flex justify-between text-sm font-medium">
        <span>{title}</span>
        <span className="tabular-nums text-muted-foreground">{percent}%</span>
      </div>
      <Progress value={percent} aria-label={title} />
      <p className="text-xs text-muted-foreground">{hint}</p>
    </div>
  );
}

/** The identifier switch, the live preview with its picture upload, the progress and "Reset". */
export function SidePanel({ kind, values, badge, uploading, onPicture, onSwitch, onReset }: SidePanelProps) {
  const t = useRegistrationTexts();
  const chooser = useRef<HTMLInputElement>(null);
  const progress = registrationProgress(values, kind);
  const initials = `${values.name.trim().charAt(0)}${values.last.trim().charAt(0)}`.toUpperCase();
  const email = values.generateNewIdentifier ? t("username") : values.email;
  return (
    <aside className="grid content-start gap-4">
      <Card className="grid gap-2 p-4">
        <div className="flex items-center justify-between gap-3">
          <Label htmlFor="generate-identifier">{t("generateIdentifier")}</Label>
          <Checkbox
            id="generate-identifier"
            checked={values.generateNewIdentifier}
            onCheckedChange={(checked) => onSwitch(checked === true)}
          />
        </div>
        <p className="text-xs text-muted-foreground">{t("generateIdentifierHint")}</p>
      </Card>
      <Card className="grid gap-3 p-4">
        <h2 className="text-sm font-semibold">{t("previewProgress")}</h2>
        <div className="flex items-center gap-3">
          <div className="relative">
            <Avatar className="size-16" src={values.profilePicture} alt={values.name} fallback={initials} />
            <Button
              type="button"
              size="icon"
              variant="secondary"
              className="absolute -end-1 -bottom-1 size-7 rounded-full"
              aria-label={t("uploadPicture")}
              disabled={uploading}
              onClick={() => chooser.current?.click()}
            >
              {uploading ? <Spinner /> : <ImageUp aria-hidden />}
            </Button>
            <input
              ref={chooser}
              type="file"
              accept="image/*"
              className="hidden"
              tabIndex={-1}
              aria-hidden
              onChange={(event) => {
                const file = event.target.files?.[0];
                event.target.value = "";
                if (file !== undefined) onPicture(file);
              }}
            />
          </div>
          <div className="grid min-w-0 gap-1">
            <Badge className="w-fit">{badge}</Badge>
            <span className="truncate font-medium">
              {values.name.trim() || "—"} {values.last}
            </span>
            <span className="truncate text-xs text-muted-foreground">{email}</span>
          </div>
        </div>
        <div className="grid gap-1 border-t pt-3">
          <Line label={t("phone")} value={values.phoneNumber} />
          <Line label={t("email")} value={values.generateNewIdentifier ? "" : values.email} />
          <Line label={t("searchLocation")} value={values.location.fullLocation} />
        </div>
      </Card>
      <Card className="grid gap-4 p-4">
        <h2 className="text-sm font-semibold">{t("registrationProgress")}</h2>
        <Step title={t("basicInfo")} hint={t("basicInfoHint")} percent={progress.basic} />
        <Step title={t("personalDetails")} hint={t("personalDetailsHint")} percent={progress.personal} />
        <Step title={t("profilePicture")} hint={t("profilePictureHint")} percent={progress.picture} />
        <Button type="button" variant="outline" onClick={onReset}>
          <RotateCcw aria-hidden />
          {t("reset")}
        </Button>
      </Card>
    </aside>
  );
}
