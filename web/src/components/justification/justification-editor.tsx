"use client";

import type { AttendanceRecord } from "@kelto/contract";
import { format } from "date-fns";
import { Check, ChevronDown, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId } from "react";
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuRadioGroup,
  DropdownMenuRadioItem,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
import { Label } from "@/components/ui/label";
import { Spinner } from "@/components/ui/spinner";
import { Textarea } from "@/components/ui/textarea";
import { cn } from "@/lib/class-names";
import { AttachmentViewer } from "./attachment-viewer";
import {
  type AbsenceDecision,
  type AttachmentsField,
  absenceDecisions,
  attachmentsOf,
  decisionOf,
} from "./attendance-record";

/** How presence is worded: at a class or session, or at a canteen meal ("Ate" / "Didn't eat"). */
export type PresenceWording = "attendance" | "meal";

export type JustificationEditorProps = {
  record: AttendanceRecord;
  onChange: (record: AttendanceRecord) => void;
  onSave: () => void;
  saving: boolean;
  wording?: PresenceWording;
  attachmentsField?: AttachmentsField;
};

const decisionKeys = { accepted: "accepted", refused: "refused", "no-decision": "noDecision" } as const;

/** The fields of one student's presence at one event: status, reason, note, decision and documents. */
export function JustificationEditor({
  record,
  onChange,
  onSave,
  saving,
  wording = "attendance",
  attachmentsField = "attachments",
}: JustificationEditorProps) {
  const t = useTranslations("calendar.justification");
  const ids = useId();
  const decision = decisionOf(record);
  const documents = attachmentsOf(record, attachmentsField);
  const presentLabel = wording === "meal" ? t("ate") : t("present");
  const absentLabel = wording === "meal" ? t("didntEat") : t("absent");
  const decisionLabel = (word: AbsenceDecision) => t(`decisions.${decisionKeys[word]}`);

  return (
    <div className="grid gap-4">
      <fieldset className="grid gap-2">
        <legend className="mb-2 text-sm font-medium">{t("status")}</legend>
        <div className="flex flex-wrap items-center gap-2">
          <Button
            type="button"
            size="sm"
            variant={record.isPresent === true ? "default" : "outline"}
            aria-pressed={record.isPresent === true}
            onClick={() => onChange({ ...record, isPresent: true })}
            className={cn(record.isPresent === true && "bg-success text-white hover:bg-success/90")}
          >
            <Check />
            {presentLabel}
          </Button>
          <Button
            type="button"
            size="sm"
            variant={record.isPresent === false ? "destructive" : "outline"}
            aria-pressed={record.isPresent === false}
            onClick={() => onChange({ ...record, isPresent: false })}
          >
            <X />
            {absentLabel}
          </Button>
          {typeof record.presentTime === "number" ? (
            <span className="ms-auto text-sm text-muted-foreground">
              {t("checkedInAt")} <span dir="ltr">{format(record.presentTime, "HH:mm")}</span>
            </span>
          ) : null}
        </div>
      </fieldset>
      {record.isPresent === false ? (
        <div className="grid gap-2">
          <Label htmlFor={`${ids}-reason`}>{t("absenceReason")}</Label>
          <Textarea
            id={`${ids}-reason`}
            value={record.absenceReason ?? ""}
            placeholder={t("absenceReasonPlaceholder")}
            maxLength={2000}
            onChange={(event) => onChange({ ...record, absenceReason: event.target.value })}
          />
        </div>
      ) : null}
      <div className="grid gap-2">
        <Label htmlFor={`${ids}-note`}>{t("note")}</Label>
        <Textarea
          id={`${ids}-note`}
          value={record.note ?? ""}
          placeholder={t("notePlaceholder")}
          maxLength={2000}
          onChange={(event) => onChange({ ...record, note: event.target.value })}
        />
      </div>
      <div className="grid gap-2">
        <span className="text-sm font-medium" id={`${ids}-decision`}>
          {t("absenceDecision")}
        </span>
        <DropdownMenu>
          <DropdownMenuTrigger asChild>
            <Button
              variant="outline"
              className="w-fit"
              aria-labelledby={`${ids}-decision ${ids}-decision-value`}
            >
              <span id={`${ids}-decision-value`}>
                {decision === null ? t("setDecision") : decisionLabel(decision)}
              </span>
              <ChevronDown className="opacity-60" />
            </Button>
          </DropdownMenuTrigger>
          <DropdownMenuContent align="start">
            <DropdownMenuRadioGroup
              value={decision ?? ""}
              onValueChange={(value) =>
                onChange({
                  ...record,
                  absenceDecision: absenceDecisions.find((word) => word === value) ?? null,
                })
              }
            >
              {absenceDecisions.map((word) => (
                <DropdownMenuRadioItem key={word} value={word}>
                  {decisionLabel(word)}
                </DropdownMenuRadioItem>
              ))}
            </DropdownMenuRadioGroup>
          </DropdownMenuContent>
        </DropdownMenu>
      </div>
      {documents.length > 0 ? (
        <section className="grid gap-2" aria-labelledby={`${ids}-documents`}>
          <h3 id={`${ids}-documents`} className="text-sm font-medium">
            {t("attachments", { count: documents.length })}
          </h3>
          <AttachmentViewer attachments={documents} />
        </section>
      ) : null}
      <Button onClick={onSave} disabled={saving} className="justify-self-end">
        {saving ? <Spinner /> : null}
        {t("save")}
      </Button>
    </div>
  );
}
