"use client";

import { generateCardKey } from "@kelto/contract";
import { useEffect, useState } from "react";
import { qrImage, qrPayload, resolveCardKey } from "@/components/access-card";
import { useOperation } from "@/lib/request";
import { cardUserOf } from "./student-card";
import type { StudentRow } from "./student-row";

/**
 * The card preview of one student. Its QR image follows the student's key; an image that arrives
 * after a newer one was asked for, or after the dialog closed, is dropped. A new key replaces the
 * previewed one and is handed to the list, so the row prints the card that now opens the door.
 */
export function useCardPreview(onCardKey: (studentId: string, cardKey: string) => void) {
  const [preview, setPreview] = useState<{ open: boolean; student: StudentRow | null }>({
    open: false,
    student: null,
  });
  const [image, setImage] = useState<string | null>(null);
  const user = preview.student === null ? null : cardUserOf(preview.student);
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

  function renew(studentId: string) {
    renewal.mutate(
      { targetUserId: studentId },
      {
        onSuccess: ({ reply, succeeded }) => {
          const cardKey = reply.payload?.cardKey;
          if (!succeeded || cardKey === undefined) return;
          setPreview((held) =>
            held.student?._id === studentId ? { ...held, student: { ...held.student, cardKey } } : held,
          );
          onCardKey(studentId, cardKey);
        },
      },
    );
  }

  return {
    open: (student: StudentRow) => setPreview({ open: true, student }),
    dialog: {
      role: "student" as const,
      open: preview.open,
      onOpenChange: (open: boolean) => setPreview((held) => ({ ...held, open })),
      user,
      qrImage: payload === null ? null : image,
      onGenerateNewCard: () => {
        if (preview.student !== null) renew(preview.student._id);
      },
      generating: renewal.isPending,
    },
  };
}
