import QRCode from "qrcode";

export type CorrectionLevel = "H" | "M";

/** The card's QR code as a PNG data URL: 300 px, a 2-module margin, violet on white. */
export function qrImage(payload: string, level: CorrectionLevel = "H"): Promise<string> {
  return QRCode.toDataURL(payload, {
    width: 300,
    margin: 2,
    color: { dark: "#5652a2", light: "#ffffff" },
    errorCorrectionLevel: level,
  });
}

/** For printing, a payload too long for level H is tried again at level M. */
export async function qrImageForPrint(payload: string): Promise<string> {
  try {
    return await qrImage(payload, "H");
  } catch {
    return qrImage(payload, "M");
  }
}
