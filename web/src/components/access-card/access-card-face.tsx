"use client";

import { useTranslations } from "next-intl";
import { Avatar } from "@/components/ui/avatar";
import type { SchoolLines } from "@/lib/printing";
import { type CardRole, type CardUser, fullName, initials as initialsOf } from "./card-key";
import { logoPath } from "./print-access-cards";

export interface AccessCardFaceProps {
  user: CardUser | null;
  /** The QR image; none shows an empty square. */
  qrImage: string | null;
  role: CardRole;
  texts: { title: string; scanForAccess: string };
  /** The school's lines at the top end of the card. */
  school: SchoolLines | null;
  /** The letters shown without a picture; the person's initials by default. */
  initials?: string;
}

/** The face of one person's access card, as the dialog previews it and a profile shows it inline. */
export function AccessCardFace({ user, qrImage, role, texts, school, initials }: AccessCardFaceProps) {
  const t = useTranslations("badges");
  const name = user === null ? "" : fullName(user);
  return (
    <div className="mx-auto flex w-full max-w-[525px] flex-col gap-3.5 rounded-2xl border-2 border-[rgba(86,82,162,0.24)] bg-white p-5 text-[#090555]">
      <div className="flex items-start justify-between gap-3">
        <div className="flex flex-col gap-1">
          {/* biome-ignore lint/performance/noImgElement: the export serves files as they are */}
          <img src={logoPath} alt="" className="h-[33px] w-[34px]" />
          <span className="text-xs font-bold tracking-[1.5px]">{t("kelto")}</span>
        </div>
        <div className="max-w-[247px] text-end text-xs leading-4 font-medium">
          {school !== null &&
            [school.name, school.email, school.phone]
              .filter(Boolean)
              .map((line) => <div key={line}>{line}</div>)}
        </div>
      </div>
      <div className="h-0.5 bg-linear-to-r from-[#5652a2] via-[#ffc552] to-[#5652a2] opacity-40" />
      <div className="flex justify-between gap-4">
        <div className="flex min-w-0 flex-1 flex-col gap-2">
          <div className="flex flex-wrap items-center gap-2.5">
            <span className="text-2xl font-bold">{texts.title}</span>
            <span className="rounded-full bg-[#5652a2] px-3 py-0.5 text-sm text-white">{t(role)}</span>
          </div>
          <div className="h-1 w-[72px] rounded-sm bg-linear-to-r from-[#5652a2] to-[#ffc552]" />
          <Avatar
            className="size-[87px] border-3 border-[rgba(86,82,162,0.2)]"
            src={user?.profilePicture}
            alt={name}
            fallback={
              <span className="text-[28px] font-bold text-[#5652a2]">
                {initials ?? (user === null ? "" : initialsOf(user))}
              </span>
            }
          />
          <div className="truncate text-lg font-bold [unicode-bidi:plaintext]">{name}</div>
          <div className="text-sm break-all">{user?.email}</div>
          {user?.phoneNumber && <div className="text-sm">{user.phoneNumber}</div>}
        </div>
        <div className="flex flex-col items-center gap-2">
          <div className="flex size-[155px] items-center justify-center rounded-xl border-[1.78px] border-[#ffd37c] bg-white">
            {qrImage !== null && (
              // biome-ignore lint/performance/noImgElement: a data URL needs no optimiser
              <img src={qrImage} alt={texts.scanForAccess} className="size-[139px]" />
            )}
          </div>
          <span className="text-[10px] font-bold tracking-wide text-[#ffc552] uppercase">
            {texts.scanForAccess}
          </span>
        </div>
      </div>
    </div>
  );
}
