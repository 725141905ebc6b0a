"use client";

import { create } from "zustand";
import { AccessCardDialog, type AccessCardTexts } from "./access-card-dialog";
import type { CardRole, CardUser } from "./card-key";

/** A card to show from anywhere, such as a notification that outlives the page that raised it. */
export type ShownCard = {
  user: CardUser;
  qrImage: string | null;
  role: CardRole;
  texts: AccessCardTexts;
  onGenerateNewCard: () => void;
};

const useShownCard = create<{ card: ShownCard | null; open: boolean }>(() => ({ card: null, open: false }));

export function showAccessCard(card: ShownCard): void {
  useShownCard.setState({ card, open: true });
}

/**
 * Holds the card opened by `showAccessCard` for every application page, so "Show Card" still works
 * after the page that created the person has been left.
 */
export function AccessCardHost() {
  const { card, open } = useShownCard();
  if (card === null) return null;
  return (
    <AccessCardDialog
      open={open}
      onOpenChange={(next) => useShownCard.setState({ open: next })}
      user={card.user}
      qrImage={card.qrImage}
      role={card.role}
      texts={card.texts}
      onGenerateNewCard={card.onGenerateNewCard}
      generating={false}
    />
  );
}
