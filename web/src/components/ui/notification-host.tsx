"use client";

import { Bell, XIcon } from "lucide-react";
import { type ReactNode, useEffect, useSyncExternalStore } from "react";
import { useDismissLabel } from "./dismiss-label";

export type NotificationCard = {
  title: string;
  body?: string;
  /** Defaults to a bell. */
  icon?: ReactNode;
  /** Makes the card a button that runs this and closes the card. */
  onOpen?: () => void;
  /** A link button under the text ("Show Card"); pressing it closes the card. */
  action?: { label: string; onClick: () => void };
};

type Shown = NotificationCard & { serial: number };

// One card at a time: showing a new card replaces the one on screen.
let shown: Shown | null = null;
let serial = 0;
const subscribers = new Set<() => void>();

function publish(next: Shown | null) {
  shown = next;
  for (const subscriber of subscribers) subscriber();
}

export function showNotification(card: NotificationCard): void {
  serial += 1;
  publish({ ...card, serial });
}

export function dismissNotification(): void {
  publish(null);
}

function subscribe(subscriber: () => void) {
  subscribers.add(subscriber);
  return () => {
    subscribers.delete(subscriber);
  };
}

const visibleMs = 8000;

/** Shows the current notification card at the top of the trailing side until closed or replaced. */
export function NotificationHost() {
  const card = useSyncExternalStore(
    subscribe,
    () => shown,
    () => null,
  );
  const dismissLabel = useDismissLabel();

  useEffect(() => {
    if (!card) return;
    const timer = window.setTimeout(() => {
      if (shown?.serial === card.serial) dismissNotification();
    }, visibleMs);
    return () => window.clearTimeout(timer);
  }, [card]);

  if (!card) return null;
  const content = (
    <>
      <span className="flex size-8 shrink-0 items-center justify-center rounded-full bg-primary-soft text-primary [&_svg]:size-4">
        {card.icon ?? <Bell aria-hidden />}
      </span>
      <span className="min-w-0 flex-1 text-start">
        <span className="block truncate font-medium">{card.title}</span>
        {card.body && <span className="line-clamp-2 text-muted-foreground">{card.body}</span>}
      </span>
    </>
  );
  const action = card.action;
  const open = card.onOpen;
  return (
    <div
      data-slot="notification-card"
      role="status"
      aria-live="polite"
      className="fixed end-4 top-4 z-[60] flex w-[min(22rem,calc(100vw-2rem))] items-start gap-1 rounded-lg border bg-popover p-3 text-sm text-popover-foreground shadow-lg animate-pop-in"
    >
      {open ? (
        <button
          type="button"
          className="flex min-w-0 flex-1 items-start gap-3 rounded-md outline-offset-4"
          onClick={() => {
            dismissNotification();
            open();
          }}
        >
          {content}
        </button>
      ) : (
        <div className="flex min-w-0 flex-1 items-start gap-3">{content}</div>
      )}
      {action && (
        <button
          type="button"
          className="shrink-0 self-center rounded-sm px-1 font-medium text-primary underline-offset-4 hover:underline focus-visible:outline-2"
          onClick={() => {
            dismissNotification();
            action.onClick();
          }}
        >
          {action.label}
        </button>
      )}
      <button
        type="button"
        onClick={dismissNotification}
        aria-label={dismissLabel}
        className="-m-1 shrink-0 rounded-sm p-1 text-muted-foreground hover:text-foreground focus-visible:outline-2"
      >
        <XIcon className="size-4" aria-hidden />
      </button>
    </div>
  );
}
