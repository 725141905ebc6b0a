"use client";

import { type CalendarEvent, type EventInfo, getEventInfo, updateEvent } from "@kelto/contract";
import { Ban, CalendarClock, Pencil } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Spinner } from "@/components/ui/spinner";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { useOperation } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { AttendanceTab } from "./attendance-tab";
import { EventTypeBadges } from "./event-badges";
import { dialogFallback, dialogTitle, eventKind, hasAttendance, kindColours } from "./event-kind";
import { InformationTab } from "./information-tab";
import { useEventAttendance } from "./use-event-attendance";

export type EventDetailsDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  event: CalendarEvent | null;
  /** "Edit Event": what editing means is the caller's (the calendar's form, or the calendar page). */
  onEdit?: (event: CalendarEvent) => void;
  /** The event was cancelled; the dialog has closed. */
  onCancelled?: (event: CalendarEvent) => void;
};

/** One calendar event: its information and figures and, for sessions, exams and meals, its attendance. */
export function EventDetailsDialog({
  open,
  onOpenChange,
  event,
  onEdit,
  onCancelled,
}: EventDetailsDialogProps) {
  return (
    <Dialog open={open && event !== null} onOpenChange={onOpenChange}>
      <DialogContent className="sm:max-w-2xl">
        {event === null ? null : (
          // Keyed by the event, so each opening starts on "Information" with nothing left over.
          <EventDetails
            key={event._id}
            event={event}
            onOpenChange={onOpenChange}
            onEdit={onEdit}
            onCancelled={onCancelled}
          />
        )}
      </DialogContent>
    </Dialog>
  );
}

function EventDetails({
  event,
  onOpenChange,
  onEdit,
  onCancelled,
}: {
  event: CalendarEvent;
  onOpenChange: (open: boolean) => void;
  onEdit?: (event: CalendarEvent) => void;
  onCancelled?: (event: CalendarEvent) => void;
}) {
  const t = useTranslations("calendar");
  const { config } = useSchoolConfig();
  const showPayment = config.hasStudentPayments;
  const kind = eventKind(event);
  const colours = kindColours[kind];
  const title = dialogTitle(event) ?? t(`eventTypes.${dialogFallback[kind]}`);
  const [tab, setTab] = useState("information");
  const [info, setInfo] = useState<EventInfo | null>(null);
  const [infoLoaded, setInfoLoaded] = useState(false);
  const [confirming, setConfirming] = useState(false);

  const reading = useOperation(getEventInfo, {
    alert: false,
    actions: {
      onSuccess: (payload) => {
        setInfo((payload as EventInfo | undefined) ?? null);
        setInfoLoaded(true);
      },
      onUnsuccessful: () => setInfoLoaded(true),
      onError: () => setInfoLoaded(true),
    },
  });
  const readInfo = reading.mutate;
  useEffect(() => readInfo({ eventId: event._id }), [readInfo, event._id]);

  const attendance = useEventAttendance(event, { onPresenceSaved: () => readInfo({ eventId: event._id }) });

  const cancelling = useOperation(updateEvent, {
    alert: { successText: t("details.updated") },
    actions: {
      onSuccess: () => {
        setConfirming(false);
        onOpenChange(false);
        onCancelled?.(event);
      },
    },
  });

  const actions = (
    <>
      <Button variant="outline" onClick={() => onEdit?.(event)} disabled={onEdit === undefined}>
        <Pencil />
        {t("details.editEvent")}
      </Button>
      <Button variant="destructive" onClick={() => setConfirming(true)}>
        <Ban />
        {t("details.cancelEvent")}
      </Button>
    </>
  );
  const information = infoLoaded ? (
    <InformationTab event={event} info={info} showPayment={showPayment} actions={actions} />
  ) : (
    <div className="flex items-center justify-center gap-2 py-10 text-sm text-muted-foreground">
      <Spinner />
      {t("details.loading")}
    </div>
  );

  return (
    <>
      <DialogHeader>
        <div className="flex items-start gap-3">
          <span
            className="flex size-10 shrink-0 items-center justify-center rounded-lg"
            style={{ color: colours.text, backgroundColor: colours.background }}
            aria-hidden
          >
            <CalendarClock className="size-5" />
          </span>
          <div className="grid min-w-0 gap-1.5">
            <DialogTitle className="truncate">{title}</DialogTitle>
            <DialogDescription asChild>
              <div className="flex flex-wrap gap-1.5">
                <EventTypeBadges event={event} />
              </div>
            </DialogDescription>
          </div>
        </div>
      </DialogHeader>
      {hasAttendance(event) ? (
        <Tabs value={tab} onValueChange={setTab}>
          <TabsList>
            <TabsTrigger value="information">{t("details.information")}</TabsTrigger>
            <TabsTrigger value="attendance">
              {t("details.attendance")}
              {info?.attendance ? (
                <Badge variant="secondary" className="ms-1.5">
                  {info.attendance.total}
                </Badge>
              ) : null}
            </TabsTrigger>
          </TabsList>
          <TabsContent value="information" className="pt-3">
            {information}
          </TabsContent>
          <TabsContent value="attendance" className="pt-3">
            <AttendanceTab event={event} attendance={attendance} showPayment={showPayment} />
          </TabsContent>
        </Tabs>
      ) : (
        information
      )}
      <AlertDialog open={confirming} onOpenChange={setConfirming}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("details.cancelQuestion")}</AlertDialogTitle>
            <AlertDialogDescription>{t("details.cancelWarning")}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t("details.keepEvent")}</AlertDialogCancel>
            <Button
              variant="destructive"
              disabled={cancelling.isPending}
              onClick={() =>
                cancelling.mutate({ eventId: event._id, eventData: { status: "canceled", description: "" } })
              }
            >
              {cancelling.isPending ? <Spinner /> : null}
              {t("details.confirmCancel")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </>
  );
}
