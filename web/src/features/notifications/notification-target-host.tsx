"use client";

import { useRouter } from "next/navigation";
import { useLocale } from "next-intl";
import {
  createContext,
  lazy,
  type ReactNode,
  Suspense,
  useCallback,
  useContext,
  useMemo,
  useState,
} from "react";
import type { NotificationTarget } from "./notification-target";

// The dialogs come with their own code only when a notification first opens one.
const EventDetailsDialog = lazy(() =>
  import("@/features/event-details").then((module) => ({ default: module.EventDetailsDialog })),
);
const ReceiptDetailsDialog = lazy(() =>
  import("@/components/receipt").then((module) => ({ default: module.ReceiptDetailsDialog })),
);
const JustificationDialog = lazy(() =>
  import("@/components/justification").then((module) => ({ default: module.JustificationDialog })),
);

const PostCommentsDrawer = lazy(() =>
  import("@/features/class-posts").then((module) => ({ default: module.PostCommentsDrawer })),
);
const MarkDrawer = lazy(() =>
  import("@/features/class-marks").then((module) => ({ default: module.MarkDrawer })),
);

type OpenTarget = (target: NotificationTarget) => void;

const TargetContext = createContext<OpenTarget | null>(null);

/** The one way the bell and the notifications page open what a notification is about. */
export function useNotificationTarget(): OpenTarget {
  const open = useContext(TargetContext);
  if (open === null) throw new Error("useNotificationTarget must be used within NotificationTargetHost");
  return open;
}

/** Holds the dialog a notification opened, above every signed-in page. */
export function NotificationTargetHost({ children }: { children: ReactNode }) {
  const router = useRouter();
  const locale = useLocale();
  const [shown, setShown] = useState<{ target: NotificationTarget; open: boolean } | null>(null);

  const openTarget = useCallback<OpenTarget>(
    (target) => {
      if (target.kind === "inbox") {
        router.push(`/${locale}/u/inbox/`);
        return;
      }
      setShown({ target, open: true });
    },
    [router, locale],
  );
  const close = useCallback(() => setShown((current) => (current ? { ...current, open: false } : null)), []);
  const onOpenChange = useCallback((open: boolean) => (open ? undefined : close()), [close]);

  const target = shown?.target;
  const open = shown?.open ?? false;
  const value = useMemo(() => openTarget, [openTarget]);

  return (
    <TargetContext.Provider value={value}>
      {children}
      <Suspense fallback={null}>
        {target?.kind === "event" ? (
          // Editing belongs to the calendar; here a cancellation just closes the dialog.
          <EventDetailsDialog
            open={open}
            onOpenChange={onOpenChange}
            event={target.event}
            onCancelled={close}
          />
        ) : null}
        {target?.kind === "receipt" ? (
          <ReceiptDetailsDialog open={open} onClose={close} receipt={target.receipt} />
        ) : null}
        {target?.kind === "justification" ? (
          <JustificationDialog
            open={open}
            onOpenChange={onOpenChange}
            eventId={target.eventId}
            studentId={target.studentId}
            studentName={target.studentName}
          />
        ) : null}
        {target?.kind === "post" ? (
          <PostCommentsDrawer
            open={open}
            onOpenChange={onOpenChange}
            postId={target.postId}
            classroomId={target.classroomId}
          />
        ) : null}
        {target?.kind === "mark" ? (
          <MarkDrawer open={open} onOpenChange={onOpenChange} mark={target.mark} />
        ) : null}
      </Suspense>
    </TargetContext.Provider>
  );
}
