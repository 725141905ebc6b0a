"use client";

import {
  addUserDocument,
  deleteUserDocument,
  getUserDocuments,
  type UserDocument,
  updateUserDocument,
} from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { useOperation } from "@/lib/request";

export type DocumentsState = "loading" | "error" | "ready";

/** The documents of one user, read when the section mounts and after every change. */
export function useUserDocuments(ownerId: string) {
  const t = useTranslations("userDocuments");
  const [documents, setDocuments] = useState<UserDocument[]>([]);
  const [state, setState] = useState<DocumentsState>("loading");
  const latest = useRef(0);
  const read = useOperation(getUserDocuments, { alert: false });
  const mutateRead = useRef(read.mutate);
  mutateRead.current = read.mutate;

  const reload = useCallback(() => {
    const call = ++latest.current;
    mutateRead.current(
      { targetUserId: ownerId },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (call !== latest.current) return;
          const list = reply.payload?.documents;
          if (succeeded && list !== undefined) {
            setDocuments(list);
            setState("ready");
          } else {
            setState((current) => (current === "ready" ? current : "error"));
          }
        },
        onError: () => {
          if (call === latest.current) setState((current) => (current === "ready" ? current : "error"));
        },
      },
    );
  }, [ownerId]);

  useEffect(() => {
    setState("loading");
    reload();
  }, [reload]);

  const add = useOperation(addUserDocument, { alert: { successText: t("uploaded") } });
  const update = useOperation(updateUserDocument, { alert: { successText: t("updated") } });
  const remove = useOperation(deleteUserDocument, { alert: { successText: t("deleted") } });

  return { documents, state, reload, add, update, remove };
}
