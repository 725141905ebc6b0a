"use client";

import { type ContactFilter, contactFilters } from "@kelto/contract";
import { Paperclip, RefreshCw, Search } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useRef } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { displayName, type InboxContact, type InboxMessage, otherParty } from "./inbox-records";
import { dateLocaleOf, messageAge } from "./message-times";
import { PartyAvatar } from "./party-avatar";
import type { Inbox } from "./use-inbox";

/**
 * A name or text in its own direction, aligned as the page is: a long French preview in Arabic is
 * cut at its own end, not at its start.
 */
const ownDirection = "[text-align:match-parent]";

/** The conversation list: search, refresh, filters, the open conversation apart, then the others. */
export function ContactList({ inbox, userId }: { inbox: Inbox; userId: string }) {
  const t = useTranslations("inbox");
  const list = useRef<HTMLDivElement>(null);
  const { contactPaging, open } = inbox;
  const others = inbox.lists.contacts.filter((contact) => contact._id !== open?._id);
  const shouldScroll = useRef(false);

  // A further page has arrived: show where it starts by sliding to the bottom.
  // biome-ignore lint/correctness/useExhaustiveDependencies: the new rows are what ask for the scroll
  useEffect(() => {
    if (!shouldScroll.current) return;
    shouldScroll.current = false;
    list.current?.scrollTo({ top: list.current.scrollHeight, behavior: "smooth" });
  }, [inbox.lists.contacts]);

  return (
    <div className="flex h-full min-h-0 flex-col">
      <div className="grid gap-3 border-b p-3">
        <div className="flex items-center gap-2">
          <div className="relative flex-1">
            <Search
              className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
              aria-hidden
            />
            <Input
              type="search"
              value={inbox.search}
              onChange={(event) => inbox.setSearch(event.target.value)}
              placeholder={t("search")}
              aria-label={t("search")}
              className="ps-8"
            />
          </div>
          <Button variant="outline" size="icon" onClick={inbox.reloadContacts} aria-label={t("refresh")}>
            <RefreshCw className={cn(contactPaging.loading && "animate-spin")} />
          </Button>
        </div>
        <fieldset className="flex flex-wrap gap-1.5">
          <legend className="sr-only">{t("filters.label")}</legend>
          {contactFilters.map((filter: ContactFilter) => (
            <button
              key={filter}
              type="button"
              aria-pressed={inbox.filter === filter}
              onClick={() => inbox.setFilter(filter)}
              className={cn(
                "rounded-full border px-2.5 py-0.5 text-xs font-medium focus-visible:outline-2 focus-visible:outline-ring",
                inbox.filter === filter
                  ? "border-primary bg-primary text-primary-foreground"
                  : "bg-card hover:bg-accent",
              )}
            >
              {t(`filters.${filter}`)}
            </button>
          ))}
        </fieldset>
      </div>
      <div ref={list} className="min-h-0 flex-1 overflow-y-auto">
        {open !== null ? (
          <section aria-labelledby="inbox-active-chat" className="border-b bg-muted/40 p-2">
            <h2 id="inbox-active-chat" className="px-2 pb-1 text-xs font-medium text-muted-foreground">
              {t("activeChat")}
            </h2>
            <ContactRow contact={open} userId={userId} />
          </section>
        ) : null}
        {contactPaging.loading && inbox.lists.contacts.length === 0 ? (
          <div className="flex justify-center p-6">
            <Spinner label={t("conversations")} className="size-5 text-muted-foreground" />
          </div>
        ) : inbox.lists.contacts.length === 0 ? (
          <p className="p-6 text-center text-sm text-muted-foreground">{t("noConversations")}</p>
        ) : (
          <ul aria-label={t("conversations")} className="grid gap-0.5 p-2">
            {others.map((contact) => (
              <li key={contact._id}>
                <ContactRow contact={contact} userId={userId} onSelect={() => inbox.select(contact)} />
              </li>
            ))}
          </ul>
        )}
        {!contactPaging.isDone && inbox.lists.contacts.length > 0 ? (
          <div className="p-2">
            <Button
              variant="ghost"
              className="w-full"
              disabled={contactPaging.loadingMore}
              onClick={async () => {
                shouldScroll.current = await inbox.loadMoreContacts();
              }}
            >
              {contactPaging.loadingMore ? <Spinner /> : null}
              {t("loadMoreConversations")}
            </Button>
          </div>
        ) : null}
      </div>
    </div>
  );
}

/** A conversation's row; the open one (without `onSelect`) is shown, not chosen again. */
function ContactRow({
  contact,
  userId,
  onSelect,
}: {
  contact: InboxContact;
  userId: string;
  onSelect?: () => void;
}) {
  const party = otherParty(contact, userId);
  const last = contact.lastMessage ?? null;
  const content = (
    <>
      <PartyAvatar party={party} />
      <span className="grid min-w-0 flex-1 gap-0.5">
        <span className="flex items-baseline gap-2">
          <span dir="auto" className={cn("min-w-0 flex-1 truncate text-sm font-medium", ownDirection)}>
            {displayName(party)}
          </span>
          {last !== null ? <MessageAgeLabel createdAt={last._creationTime} /> : null}
        </span>
        <Preview message={last} />
      </span>
    </>
  );
  const classes = "flex w-full items-center gap-3 rounded-md px-2 py-2 text-start";
  if (onSelect === undefined) {
    return (
      <div aria-current="true" className={cn(classes, "bg-primary-soft")}>
        {content}
      </div>
    );
  }
  return (
    <button
      type="button"
      onClick={onSelect}
      className={cn(classes, "hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring")}
    >
      {content}
    </button>
  );
}

function MessageAgeLabel({ createdAt }: { createdAt: number }) {
  const t = useTranslations("inbox");
  const locale = useLocale();
  const age = messageAge(createdAt, Date.now());
  const text =
    age.unit === "now"
      ? t("age.now")
      : age.unit === "date"
        ? new Intl.DateTimeFormat(dateLocaleOf(locale), { day: "2-digit", month: "short" }).format(createdAt)
        : t(`age.${age.unit}`, { count: age.count });
  return <span className="shrink-0 text-xs text-muted-foreground tabular-nums">{text}</span>;
}

function Preview({ message }: { message: InboxMessage | null }) {
  const t = useTranslations("inbox");
  if (message === null) return <span className="h-4" />;
  const classes = "flex min-w-0 items-center gap-1 truncate text-xs text-muted-foreground";
  if (message.isDeleted === true) return <span className={cn(classes, "italic")}>{t("messageDeleted")}</span>;
  if (message.content.trim() === "" && message.attachment.length > 0) {
    return (
      <span className={classes}>
        <Paperclip className="size-3 shrink-0" aria-hidden />
        {t("attachment")}
      </span>
    );
  }
  return (
    <span dir="auto" className={cn(classes, "block", ownDirection)}>
      {message.content}
    </span>
  );
}
