"use client";

import { type AttendanceRecord, getAttendanceStudent, updateAttendanceStudent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useRef, useState } from "react";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Sheet, SheetContent, SheetDescription, SheetHeader, SheetTitle } from "@/components/ui/sheet";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { useOperation } from "@/lib/request";
import { type AttachmentsField, attendanceUpdate, firstRecord } from "./attendance-record";
import { JustificationEditor, type PresenceWording } from "./justification-editor";

export type JustificationDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  eventId: string;
  studentId: string;
  studentName: string;
  wording?: PresenceWording;
  attachmentsField?: AttachmentsField;
  /** A centred dialog, or a drawer at the side (the class attendance grid keeps its cells in view). */
  layout?: "dialog" | "drawer";
  /** The saved record, as the server answered it (else as edited). */
  onSaved?: (record: AttendanceRecord) => void;
  /**
   * Where presence is corrected on a sheet, a refused save puts the presence back to what is stored
   * and says so, so the drawer never shows a presence the server does not hold. Other edits stay.
   */
  restorePresenceOnFailure?: boolean;
};

/**
 * One student's presence at one event, read when it opens and saved with "Save Changes". A failed
 * save keeps the edits; the dialog stays open after a save so the user sees what was kept.
 */
export function JustificationDialog({
  open,
  onOpenChange,
  eventId,
  studentId,
  studentName,
  wording,
  attachmentsField = "attachments",
  layout = "dialog",
  onSaved,
  restorePresenceOnFailure = false,
}: JustificationDialogProps) {
  const t = useTranslations("calendar.justification");
  const [record, setRecord] = useState<AttendanceRecord | null>(null);
  const [loaded, setLoaded] = useState(false);
  const edited = useRef<AttendanceRecord | null>(null);
  edited.current = record;
  /** The record as the server holds it: as read, then as last saved. */
  const stored = useRef<AttendanceRecord | null>(null);

  const reading = useOperation(getAttendanceStudent, {
    actions: {
      onSuccess: (payload) => {
        const found = firstRecord(payload?.attendance);
        stored.current = found;
        setRecord(found);
        setLoaded(true);
      },
      onError: () => setLoaded(true),
    },
    alert: false,
  });
  const saving = useOperation(updateAttendanceStudent, {
    alert: { successText: t("saved") },
    actions: {
      onSuccess: (payload) => {
        const saved = { ...(edited.current ?? {}), ...(payload?.attendance ?? {}) } as AttendanceRecord;
        stored.current = saved;
        setRecord(saved);
        onSaved?.(saved);
      },
      onError: () => putPresenceBack(),
      onUnsuccessful: () => putPresenceBack(),
    },
  });

  const putPresenceBack = () => {
    const held = stored.current;
    const shown = edited.current;
    if (!restorePresenceOnFailure || held === null || shown === null) return;
    if ((shown.isPresent ?? null) === (held.isPresent ?? null)) return;
    setRecord({ ...shown, isPresent: held.isPresent ?? null, presentTime: held.presentTime ?? null });
    alert({ status: "error", message: t("presenceRestored"), position: "top-center" });
  };
  const read = reading.mutate;

  useEffect(() => {
    if (!open) return;
    setRecord(null);
    stored.current = null;
    setLoaded(false);
    read({ eventId, studentId });
  }, [open, eventId, studentId, read]);

  const save = () => {
    if (record === null) return;
    saving.mutate({ ...attendanceUpdate(record, attachmentsField), eventId, studentId });
  };

  const title = `${t("title")} — ${studentName}`;
  const body = !loaded ? (
    <div className="flex justify-center py-10">
      <Spinner label={t("loading")} />
    </div>
  ) : record === null ? (
    <p className="py-8 text-center text-sm text-muted-foreground">{t("noRecord")}</p>
  ) : (
    <JustificationEditor
      record={record}
      onChange={setRecord}
      onSave={save}
      saving={saving.isPending}
      wording={wording}
      attachmentsField={attachmentsField}
    />
  );

  if (layout === "drawer") {
    return (
      <Sheet open={open} onOpenChange={onOpenChange}>
        <SheetContent className="w-full overflow-y-auto sm:max-w-md">
          <SheetHeader>
            <SheetTitle>{title}</SheetTitle>
            <SheetDescription className="sr-only">{t("description")}</SheetDescription>
          </SheetHeader>
          <div className="px-4 pb-4">{body}</div>
        </SheetContent>
      </Sheet>
    );
  }
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="sm:max-w-lg">
        <DialogHeader>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription className="sr-only">{t("description")}</DialogDescription>
        </DialogHeader>
        {body}
      </DialogContent>
    </Dialog>
  );
}
