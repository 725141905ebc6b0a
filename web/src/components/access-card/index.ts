export {
  AccessCardDialog,
  type AccessCardDialogProps,
  type AccessCardTexts,
  printCard,
} from "./access-card-dialog";
export { AccessCardFace, type AccessCardFaceProps } from "./access-card-face";
export { AccessCardHost, type ShownCard, showAccessCard } from "./access-card-host";
export { type CardRole, type CardUser, qrPayload, qrPrefix, resolveCardKey } from "./card-key";
export { type PrintCardsResult, printAccessCards } from "./print-access-cards";
export { qrImage, qrImageForPrint } from "./qr-image";
