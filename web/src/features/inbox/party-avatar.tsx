"use client";

import { useTranslations } from "next-intl";
import { Avatar } from "@/components/ui/avatar";
import { cn } from "@/lib/class-names";
import { useOnlineStatus } from "@/lib/realtime";
import { type ConversationParty, displayName, initialOf } from "./inbox-records";

/** Whether the other party is online now, from the live query; false until it says otherwise. */
export function useIsOnline(party: ConversationParty | null): boolean {
  return useOnlineStatus(party?._id)?.isOnline === true;
}

/** The party's picture or initial, with a dot that is green while they are online and red otherwise. */
export function PartyAvatar({ party, className }: { party: ConversationParty; className?: string }) {
  const t = useTranslations("inbox");
  const online = useIsOnline(party);
  return (
    <span className="relative shrink-0">
      <Avatar
        src={party.profilePicture}
        alt={displayName(party)}
        fallback={initialOf(party)}
        className={cn("size-10", className)}
      />
      <span
        role="img"
        aria-label={online ? t("online") : t("offline")}
        className={cn(
          "absolute end-0 bottom-0 size-3 rounded-full border-2 border-card",
          online ? "bg-green-500" : "bg-red-500",
        )}
      />
    </span>
  );
}
