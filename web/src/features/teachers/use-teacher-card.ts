"use client";

import { generateCardKey } from "@kelto/contract";
import { useEffect, useState } from "react";
import { type CardUser, qrImage, qrPayload, resolveCardKey } from "@/components/access-card";
import { useOperation } from "@/lib/request";

/** A card's QR image for a payload; an image that arrives after a newer payload was asked for is dropped. */
export function useQrImage(payload: string | null): string | null {
  const [image, setImage] = useState<{ payload: string; image: string } | null>(null);
  useEffect(() => {
    if (payload === null) return;
    let latest = true;
    qrImage(payload).then(
      (made) => {
        if (latest) setImage({ payload, image: made });
      },
      () => {
        if (latest) setImage(null);
      },
    );
    return () => {
      latest = false;
    };
  }, [payload]);
  return payload !== null && image?.payload === payload ? image.image : null;
}

/**
 * The card of one teacher at a time, in the card dialog. "Generate New Card" asks for a new key,
 * which replaces the shown one and is handed to the page, so what it prints opens the door.
 */
export function useTeacherCard(onCardKey: (teacherId: string, cardKey: string) => void) {
  const [shown, setShown] = useState<{ open: boolean; id: string; user: CardUser | null }>({
    open: false,
    id: "",
    user: null,
  });
  const payload = shown.open && shown.user !== null ? qrPayload(resolveCardKey(shown.user)) : null;
  const image = useQrImage(payload);
  const renewal = useOperation(generateCardKey);

  function renew() {
    const teacherId = shown.id;
    renewal.mutate(
      { targetUserId: teacherId },
      {
        onSuccess: ({ reply, succeeded }) => {
          const cardKey = reply.payload?.cardKey;
          if (!succeeded || cardKey === undefined) return;
          setShown((held) =>
            held.id === teacherId && held.user !== null ? { ...held, user: { ...held.user, cardKey } } : held,
          );
          onCardKey(teacherId, cardKey);
        },
      },
    );
  }

  return {
    open: (id: string, user: CardUser) => setShown({ open: true, id, user }),
    dialog: {
      role: "teacher" as const,
      open: shown.open,
      onOpenChange: (open: boolean) => setShown((held) => ({ ...held, open })),
      user: shown.user,
      qrImage: image,
      onGenerateNewCard: renew,
      generating: renewal.isPending,
    },
  };
}
