export { closeAfterPrinting, logoPath, printFailureWorthTelling, printReceipt } from "./print-receipt";
export { ReceiptDetailsDialog, type ReceiptDetailsDialogProps } from "./receipt-details-dialog";
export {
  type PrintedSchool,
  printedSchoolOf,
  printedStatusColours,
  receiptDocument,
} from "./receipt-document";
export {
  assetTitle,
  durationDays,
  isMoneyIn,
  type PartyRule,
  partyText,
  printedDay,
  type ReceiptTone,
  receiptDateTime,
  receiptInstant,
  receiptTone,
  shortId,
} from "./receipt-fields";
export {
  historyReading,
  paymentsReading,
  type ReceiptReading,
  type ReceiptRow,
  type ReceiptTexts,
  type ReceiptView,
  receiptView,
  typeLabel,
} from "./receipt-view";
export { useReceiptTexts } from "./use-receipt-texts";
