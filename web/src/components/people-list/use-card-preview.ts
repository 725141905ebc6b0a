"use client";

import { generateCardKey } from "@kelto/contract";
import { useEffect, useState } from "react";
import { type CardRole, type CardUser, qrImage, qrPayload, resolveCardKey } from "@/components/access-card";
import { useOperation } from "@/lib/request";

/**
 * The card preview of one row of a people list. Its QR image follows the person's key; an image
 * that arrives after a newer one was asked for, or after the dialog closed, is dropped. A new key
 * replaces the previewed one and is handed to the page, so the row prints the card that now opens.
 */
export function useCardPreview<Row extends { _id: string; cardKey?: unknown }>({
  role,
  cardUserOf,
  onCardKey,
}: {
  role: CardRole;
  cardUserOf: (row: Row) => CardUser;
  onCardKey: (id: string, cardKey: string) => void;
}) {
  const [preview, setPreview] = useState<{ open: boolean; row: Row | null }>({ open: false, row: null });
  const [image, setImage] = useState<string | null>(null);
  const user = preview.row === null ? null : cardUserOf(preview.row);
  const payload = preview.open && user !== null ? qrPayload(resolveCardKey(user)) : null;

  useEffect(() => {
    setImage(null);
    if (payload === null) return;
    let latest = true;
    qrImage(payload).then(
      (made) => {
        if (latest) setImage(made);
      },
      () => {
        if (latest) setImage(null);
      },
    );
    return () => {
      latest = false;
    };
  }, [payload]);

  const renewal = useOperation(generateCardKey);

  function renew(id: string) {
    renewal.mutate(
      { targetUserId: id },
      {
        onSuccess: ({ reply, succeeded }) => {
          const cardKey = reply.payload?.cardKey;
          if (!succeeded || cardKey === undefined) return;
          setPreview((held) => (held.row?._id === id ? { ...held, row: { ...held.row, cardKey } } : held));
          onCardKey(id, cardKey);
        },
      },
    );
  }

  return {
    open: (row: Row) => setPreview({ open: true, row }),
    dialog: {
      role,
      open: preview.open,
      onOpenChange: (open: boolean) => setPreview((held) => ({ ...held, open })),
      user,
      qrImage: payload === null ? null : image,
      onGenerateNewCard: () => {
        if (preview.row !== null) renew(preview.row._id);
      },
      generating: renewal.isPending,
    },
  };
}
