"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { isCancelled, isOnlineEvent } from "./event-kind";
import { useEventWords } from "./use-event-words";

/** The type, the sub-type, "Online" and "Canceled", as the details dialog heads an event. */
export function EventTypeBadges({ event }: { event: CalendarEvent }) {
  const t = useTranslations("calendar");
  const words = useEventWords();
  const subType = event.subType?.trim() ? event.subType : null;
  return (
    <>
      <Badge variant="secondary">{words.typeLabel(event.type)}</Badge>
      {subType ? <Badge variant="outline">{words.subTypeLabel(subType)}</Badge> : null}
      {isOnlineEvent(event) ? <Badge variant="information">{t("details.online")}</Badge> : null}
      {isCancelled(event) ? <Badge variant="error">{t("details.canceled")}</Badge> : null}
    </>
  );
}
