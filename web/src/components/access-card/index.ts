export { AccessCardDialog, type AccessCardDialogProps, type AccessCardTexts } from "./access-card-dialog";
export { type CardRole, type CardUser, qrPayload, qrPrefix, resolveCardKey } from "./card-key";
export { type PrintCardsResult, printAccessCards } from "./print-access-cards";
export { qrImage, qrImageForPrint } from "./qr-image";
