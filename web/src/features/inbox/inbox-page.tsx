"use client";

import { MessagesSquare } from "lucide-react";
import { usePathname, useRouter, useSearchParams } from "next/navigation";
import { useTranslations } from "next-intl";
import { Suspense, useEffect, useRef, useState } from "react";
import { cn } from "@/lib/class-names";
import { readSession } from "@/lib/session";
import { ChatPane } from "./chat-pane";
import { ContactList } from "./contact-list";
import type { InboxContact } from "./inbox-records";
import { useInbox } from "./use-inbox";
import { useMessageSender } from "./use-message-sender";

/** The current user's id once the session has been read: null without one. */
function useCurrentUserId(): string | null | undefined {
  const [userId, setUserId] = useState<string | null | undefined>(undefined);
  useEffect(() => {
    setUserId(readSession()?._id ?? null);
  }, []);
  return userId;
}

/** The school's conversations beside the open one; on narrow screens one or the other. */
export function InboxPage() {
  return (
    <Suspense>
      <Inbox />
    </Suspense>
  );
}

function Inbox() {
  const t = useTranslations("inbox");
  const userId = useCurrentUserId();
  if (userId === undefined) return null;
  if (userId === null) {
    return <p className="p-8 text-center text-sm text-muted-foreground">{t("signInFirst")}</p>;
  }
  return <SignedInInbox userId={userId} />;
}

function SignedInInbox({ userId }: { userId: string }) {
  const t = useTranslations("inbox");
  const router = useRouter();
  const pathname = usePathname();
  const query = useSearchParams();
  const inbox = useInbox(userId);
  const sender = useMessageSender({
    userId,
    open: inbox.open,
    setLists: inbox.setLists,
    setBanner: inbox.setBanner,
    fallbackError: t("sendFailed"),
  });

  // A link's conversation is opened once for each distinct pair of parameters.
  const contactIdParam = query.get("contactId");
  const userIdParam = query.get("userId");
  const handled = useRef<string | null>(null);
  const { openLinked } = inbox;
  const openId = inbox.open?._id ?? null;
  useEffect(() => {
    const pair = JSON.stringify([contactIdParam, userIdParam]);
    if (handled.current === pair) return;
    handled.current = pair;
    if (contactIdParam && contactIdParam !== openId) void openLinked({ contactId: contactIdParam });
    else if (userIdParam) void openLinked({ userId: userIdParam });
  }, [contactIdParam, userIdParam, openId, openLinked]);

  function choose(contact: InboxContact) {
    if (contact._id === openId) return;
    inbox.select(contact);
    router.replace(`${pathname}?${new URLSearchParams({ contactId: contact._id })}`, { scroll: false });
  }

  function back() {
    inbox.close();
    router.replace(pathname, { scroll: false });
  }

  const open = inbox.open;
  return (
    <div className="flex h-[calc(100vh-80px)] min-h-96 overflow-hidden rounded-lg border bg-card">
      <aside
        className={cn(
          "min-h-0 w-full border-e md:flex md:w-80 md:shrink-0 md:flex-col",
          open === null ? "flex flex-col" : "hidden",
        )}
      >
        <ContactList inbox={{ ...inbox, select: choose }} userId={userId} />
      </aside>
      <main
        className={cn(
          "min-h-0 min-w-0 flex-1 md:flex md:flex-col",
          open === null ? "hidden" : "flex flex-col",
        )}
      >
        {open === null ? (
          <div className="flex h-full flex-col items-center justify-center gap-3 p-8 text-center text-muted-foreground">
            <MessagesSquare className="size-10 opacity-50" aria-hidden />
            <p className="text-sm">{t("selectConversation")}</p>
          </div>
        ) : (
          <ChatPane inbox={inbox} contact={open} sender={sender} userId={userId} onBack={back} />
        )}
      </main>
    </div>
  );
}
