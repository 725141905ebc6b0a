export { dateLocaleOf } from "./date-locale";
export { EventDetailsDialog, type EventDetailsDialogProps } from "./event-details-dialog";
export {
  type EventKind,
  eventKind,
  isCancelled,
  isOnlineEvent,
  kindColours,
  ownerLine,
  teacherName,
  timeLabel,
} from "./event-kind";
export { useEventWords } from "./use-event-words";
