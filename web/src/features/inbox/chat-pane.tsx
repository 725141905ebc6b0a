"use client";

import { ArrowLeft } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { Fragment, useLayoutEffect, useRef } from "react";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { Composer } from "./composer";
import { displayName, type InboxContact, otherParty, partyTypeOf } from "./inbox-records";
import { MessageBubble } from "./message-bubble";
import { dateLocaleOf, showsTime, startsDay } from "./message-times";
import { PartyAvatar, useIsOnline } from "./party-avatar";
import type { Inbox } from "./use-inbox";
import type { MessageSender } from "./use-message-sender";

/** The open conversation: who it is with, its messages, and the composer. */
export function ChatPane({
  inbox,
  contact,
  sender,
  userId,
  onBack,
}: {
  inbox: Inbox;
  contact: InboxContact;
  sender: MessageSender;
  userId: string;
  onBack: () => void;
}) {
  const t = useTranslations("inbox");
  const locale = useLocale();
  const party = otherParty(contact, userId);
  const online = useIsOnline(party);
  const type = partyTypeOf(party);
  const { messages } = inbox.lists;
  const { messagePaging } = inbox;
  const scroller = useRef<HTMLDivElement>(null);
  // Set just before older messages are put on top, so that the reader keeps their place.
  const keptPlace = useRef<{ height: number; top: number } | null>(null);

  useLayoutEffect(() => {
    const element = scroller.current;
    if (element === null || messages.length === 0) return;
    const kept = keptPlace.current;
    keptPlace.current = null;
    if (kept !== null) {
      element.scrollTop = kept.top + (element.scrollHeight - kept.height);
      return;
    }
    element.scrollTo({ top: element.scrollHeight, behavior: "smooth" });
  }, [messages]);

  async function loadOlder() {
    const element = scroller.current;
    if (element !== null) keptPlace.current = { height: element.scrollHeight, top: element.scrollTop };
    await inbox.loadOlder();
  }

  const dayFormat = new Intl.DateTimeFormat(dateLocaleOf(locale), {
    day: "numeric",
    month: "long",
    year: "numeric",
  });

  return (
    <div className="flex h-full min-h-0 flex-col">
      <header className="flex items-center gap-3 border-b px-3 py-2.5">
        <Button variant="ghost" size="icon" className="md:hidden" onClick={onBack} aria-label={t("back")}>
          <ArrowLeft className="rtl:rotate-180" />
        </Button>
        <PartyAvatar party={party} />
        <div className="min-w-0">
          <h2 className="truncate text-sm font-semibold">
            <bdi>{displayName(party)}</bdi>
          </h2>
          <p className="text-xs text-muted-foreground">
            {online ? t("online") : type === undefined ? "" : t(`userTypes.${type}`)}
          </p>
        </div>
      </header>
      {inbox.banner !== null ? (
        <div
          role="alert"
          className="border-b border-destructive/30 bg-destructive/10 px-4 py-2 text-sm text-destructive"
        >
          {inbox.banner}
        </div>
      ) : null}
      <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-4 py-3">
        {messagePaging.loading ? (
          <div className="flex h-full items-center justify-center">
            <Spinner label={displayName(party)} className="size-5 text-muted-foreground" />
          </div>
        ) : (
          <>
            {!messagePaging.isDone ? (
              <div className="flex justify-center pb-3">
                <Button variant="outline" size="sm" disabled={messagePaging.loadingMore} onClick={loadOlder}>
                  {messagePaging.loadingMore ? <Spinner /> : null}
                  {t("loadOlder")}
                </Button>
              </div>
            ) : null}
            <ol aria-label={t("messages")} className="grid gap-1.5">
              {messages.map((message, index) => (
                <Fragment key={message._id}>
                  {startsDay(messages, index) ? (
                    <li className="flex justify-center py-2" aria-hidden>
                      <span className="rounded-full bg-muted px-3 py-0.5 text-xs text-muted-foreground">
                        {dayFormat.format(message._creationTime)}
                      </span>
                    </li>
                  ) : null}
                  <li>
                    <MessageBubble
                      message={message}
                      own={message.owner === userId}
                      showTime={showsTime(messages, index)}
                      onEdit={(content) => inbox.edit(message._id, content)}
                      onDelete={() => inbox.remove(message._id)}
                    />
                  </li>
                </Fragment>
              ))}
            </ol>
          </>
        )}
      </div>
      <Composer sender={sender} />
    </div>
  );
}
