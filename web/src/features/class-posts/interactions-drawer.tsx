"use client";

import { getInteractions, type PostPerson } from "@kelto/contract";
import { Heart } from "lucide-react";
import { useTranslations } from "next-intl";
import { useOperation } from "@/lib/request";
import { DrawerFrame } from "./drawer-frame";
import { PersonAvatar, personName } from "./post-person";
import { readPayload } from "./read-page";
import { drawerPage, useDrawerList } from "./use-drawer-list";

/** Who liked a post. */
export function InteractionsDrawer({
  open,
  onOpenChange,
  postId,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  postId: string;
}) {
  const t = useTranslations("classPosts.interactionsDrawer");
  const reading = useOperation(getInteractions, { alert: false });
  const list = useDrawerList<PostPerson>(
    open,
    async (cursor) => {
      const payload = await readPayload(reading.mutateAsync, {
        id: postId,
        type: "post",
        pagination: { numItems: 20, cursor },
      });
      if (payload === null) return null;
      return drawerPage(payload.interactions, payload);
    },
    postId,
  );
  return (
    <DrawerFrame
      open={open}
      onOpenChange={onOpenChange}
      title={t("title")}
      emptyText={t("none")}
      {...list.frame}
    >
      <ul className="grid gap-2">
        {list.items.map((person, index) => (
          <li key={person._id ?? index} className="flex items-center gap-3">
            <PersonAvatar person={person} className="size-8" />
            <span className="flex-1 text-sm font-medium">{personName(person)}</span>
            <Heart className="size-4 fill-error text-error" aria-hidden />
          </li>
        ))}
      </ul>
    </DrawerFrame>
  );
}
