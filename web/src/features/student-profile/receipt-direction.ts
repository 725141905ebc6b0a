import type { HistoryEntry } from "@/components/profile";

function partyId(party: unknown): string | undefined {
  if (typeof party === "string") return party;
  if (typeof party === "object" && party !== null && "_id" in party) {
    const id = (party as { _id: unknown })._id;
    return typeof id === "string" ? id : undefined;
  }
  return undefined;
}

/** Money leaving the student's side: not paid to them, and paid by them or through an exchange. */
export function isOutgoingForStudent(receipt: HistoryEntry, studentId: string): boolean {
  if (partyId(receipt.receiver) === studentId) return false;
  return partyId(receipt.sender) === studentId || receipt.type === "broker";
}
