"use client";

import type { ContactFilter } from "@kelto/contract";
import { useLocale } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { useNewMessage } from "@/lib/realtime";
import { fetchContact, fetchContacts, fetchMessages, postDelete, postEdit } from "./inbox-calls";
import { type InboxContact, readMessage } from "./inbox-records";
import {
  appendNew,
  editedMessage,
  type InboxLists,
  prependOlder,
  receiveLiveMessage,
  reloadedContacts,
  withContact,
} from "./message-list";

const searchDelay = 400;

type Paging = { cursor: string | null; isDone: boolean; loading: boolean; loadingMore: boolean };
const startPaging: Paging = { cursor: null, isDone: false, loading: true, loadingMore: false };

/** Everything the inbox holds in memory: the conversations, the open one and its messages. */
export function useInbox(userId: string | null) {
  const locale = useLocale();
  const [lists, setLists] = useState<InboxLists>({ contacts: [], messages: [] });
  const [open, setOpen] = useState<InboxContact | null>(null);
  const [contactPaging, setContactPaging] = useState<Paging>(startPaging);
  const [messagePaging, setMessagePaging] = useState<Paging>({ ...startPaging, loading: false });
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState<ContactFilter>("all");
  const [banner, setBanner] = useState<string | null>(null);
  // Only the newest read of each list may change it: a late answer for an older question is dropped.
  const contactsRead = useRef(0);
  const messagesRead = useRef(0);
  const openRef = useRef<InboxContact | null>(null);
  openRef.current = open;

  const reloadContacts = useCallback(() => {
    if (userId === null) return;
    const mine = ++contactsRead.current;
    setContactPaging((paging) => ({ ...paging, loading: true }));
    fetchContacts(search, filter, null, locale).then(
      (page) => {
        if (contactsRead.current !== mine) return;
        setLists((shown) => ({ ...shown, contacts: reloadedContacts(page.rows, openRef.current) }));
        setContactPaging({ cursor: page.cursor, isDone: page.isDone, loading: false, loadingMore: false });
      },
      () => {
        // The request client has shown why; the list is left empty.
        if (contactsRead.current !== mine) return;
        setLists((shown) => ({ ...shown, contacts: reloadedContacts([], openRef.current) }));
        setContactPaging({ cursor: null, isDone: true, loading: false, loadingMore: false });
      },
    );
  }, [userId, search, filter, locale]);

  const loadMoreContacts = useCallback(async (): Promise<boolean> => {
    const { cursor, isDone, loadingMore } = contactPaging;
    if (isDone || loadingMore || cursor === null) return false;
    const mine = contactsRead.current;
    setContactPaging((paging) => ({ ...paging, loadingMore: true }));
    try {
      const page = await fetchContacts(search, filter, cursor, locale);
      if (contactsRead.current !== mine) return false;
      setLists((shown) => ({ ...shown, contacts: appendNew(shown.contacts, page.rows) }));
      setContactPaging({ cursor: page.cursor, isDone: page.isDone, loading: false, loadingMore: false });
      return true;
    } catch {
      setContactPaging((paging) => ({ ...paging, loadingMore: false }));
      return false;
    }
  }, [contactPaging, search, filter, locale]);

  // The first page once the user is known; a new search or filter a moment after the last keystroke.
  const reloadRef = useRef(reloadContacts);
  reloadRef.current = reloadContacts;
  useEffect(() => {
    if (userId !== null) reloadRef.current();
  }, [userId]);
  const typed = useRef(false);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the search and filter are what start a reload
  useEffect(() => {
    if (!typed.current) {
      typed.current = true;
      return;
    }
    const timer = setTimeout(() => reloadRef.current(), searchDelay);
    return () => clearTimeout(timer);
  }, [search, filter]);

  const select = useCallback(
    (contact: InboxContact) => {
      const mine = ++messagesRead.current;
      setOpen(contact);
      setBanner(null);
      setLists((shown) => ({ ...shown, messages: [] }));
      setMessagePaging({ ...startPaging });
      fetchMessages(contact._id, null, locale).then(
        (page) => {
          if (messagesRead.current !== mine) return;
          setLists((shown) => ({ ...shown, messages: prependOlder(shown.messages, page.rows) }));
          setMessagePaging({ cursor: page.cursor, isDone: page.isDone, loading: false, loadingMore: false });
        },
        () => {
          if (messagesRead.current !== mine) return;
          setLists((shown) => ({ ...shown, messages: [] }));
          setMessagePaging({ cursor: null, isDone: true, loading: false, loadingMore: false });
        },
      );
    },
    [locale],
  );

  const close = useCallback(() => {
    ++messagesRead.current;
    setOpen(null);
    setBanner(null);
    setLists((shown) => ({ ...shown, messages: [] }));
  }, []);

  /** Opens the conversation a link asked for, putting it at the head of the list when it is not there. */
  const openLinked = useCallback(
    async (target: { userId: string } | { contactId: string }) => {
      try {
        const contact = await fetchContact(target, locale);
        if (openRef.current?._id === contact._id) return;
        setLists((shown) => ({ ...shown, contacts: withContact(shown.contacts, contact) }));
        select(contact);
      } catch {
        // The request client has shown why.
      }
    },
    [locale, select],
  );

  const loadOlder = useCallback(async () => {
    const contact = openRef.current;
    const { cursor, isDone, loadingMore } = messagePaging;
    if (contact === null || isDone || loadingMore || cursor === null) return;
    const mine = messagesRead.current;
    setMessagePaging((paging) => ({ ...paging, loadingMore: true }));
    try {
      const page = await fetchMessages(contact._id, cursor, locale);
      if (messagesRead.current !== mine) return;
      setLists((shown) => ({ ...shown, messages: prependOlder(shown.messages, page.rows) }));
      setMessagePaging({ cursor: page.cursor, isDone: page.isDone, loading: false, loadingMore: false });
    } catch {
      if (messagesRead.current === mine) setMessagePaging((paging) => ({ ...paging, loadingMore: false }));
    }
  }, [messagePaging, locale]);

  const edit = useCallback(
    async (messageId: string, content: string) => {
      try {
        await postEdit(messageId, content, locale);
        setLists((shown) => ({
          ...shown,
          messages: editedMessage(shown.messages, messageId, content, Date.now()),
        }));
      } catch {
        // A refused edit changes nothing; the request client has shown why.
      }
    },
    [locale],
  );

  const remove = useCallback(
    async (messageId: string) => {
      try {
        await postDelete(messageId, locale);
        setLists((shown) => ({
          ...shown,
          messages: shown.messages.filter((message) => message._id !== messageId),
        }));
      } catch {
        // A refused deletion changes nothing; the request client has shown why.
      }
    },
    [locale],
  );

  // The live query's newest message of the open conversation.
  const live = useNewMessage(open?._id, userId ?? undefined);
  const lastLiveId = useRef<string | null>(null);
  useEffect(() => {
    const message = readMessage(live);
    const contact = openRef.current;
    if (message === undefined || contact === null) return;
    const previous = lastLiveId.current;
    lastLiveId.current = message._id;
    setLists((shown) => receiveLiveMessage(shown, message, contact._id, previous));
  }, [live]);

  const openContact =
    open === null ? null : (lists.contacts.find((contact) => contact._id === open._id) ?? open);
  return {
    lists,
    setLists,
    open: openContact,
    contactPaging,
    messagePaging,
    search,
    setSearch,
    filter,
    setFilter,
    banner,
    setBanner,
    reloadContacts,
    loadMoreContacts,
    select,
    close,
    openLinked,
    loadOlder,
    edit,
    remove,
  };
}

export type Inbox = ReturnType<typeof useInbox>;
