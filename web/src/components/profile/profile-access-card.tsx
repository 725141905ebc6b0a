"use client";

/**
 * A person's access card inline on their profile, with "Generate" (a new card key) and "Print card".
 *
 * Props:
 * - `user`: the person as the card shows them (name, last, email, phone, picture, `cardKey`).
 * - `role`: the badge and the print type ("student", "teacher" ...).
 * - `onGenerate`: asks for a new key; resolves when done. The page puts the new key into `user`.
 * - `generating`: while the new key is asked for.
 *
 * The QR image follows the key, the name and the e-mail; an image overtaken by a newer one is dropped.
 */

import { Printer, RefreshCw } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useMemo, useState } from "react";
import {
  AccessCardFace,
  type CardRole,
  type CardUser,
  printCard,
  qrImage,
  qrPayload,
  resolveCardKey,
} from "@/components/access-card";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";

export interface ProfileAccessCardProps {
  user: CardUser;
  role: CardRole;
  onGenerate: () => void;
  generating: boolean;
}

/** The first letter of the name ("A" without one) and of the last name ("B" without one). */
export function cardInitials(user: CardUser): string {
  const first = (user.name ?? "").trim().charAt(0) || "A";
  const last = (user.last ?? "").trim().charAt(0) || "B";
  return `${first}${last}`.toUpperCase();
}

export function ProfileAccessCard({ user, role, onGenerate, generating }: ProfileAccessCardProps) {
  const t = useTranslations("userProfile");
  const [image, setImage] = useState<string | null>(null);
  const [printing, setPrinting] = useState(false);
  const school = useMemo(() => schoolLinesOf(readSession()), []);
  const payload = qrPayload(resolveCardKey(user));

  useEffect(() => {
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

  async function print() {
    setPrinting(true);
    await printCard(user, role);
    setPrinting(false);
  }

  return (
    <div className="flex flex-col gap-3">
      <div className="overflow-x-auto">
        <AccessCardFace
          user={user}
          qrImage={image}
          role={role}
          texts={{ title: t("accessCard"), scanForAccess: t("scanForAccess") }}
          school={school}
          initials={cardInitials(user)}
        />
      </div>
      <div className="flex flex-wrap justify-end gap-2">
        <Button variant="outline" onClick={onGenerate} disabled={generating}>
          {generating ? <Spinner /> : <RefreshCw aria-hidden />}
          {t("generate")}
        </Button>
        <Button onClick={print} disabled={printing}>
          {printing ? <Spinner /> : <Printer aria-hidden />}
          {t("printCard")}
        </Button>
      </div>
    </div>
  );
}
