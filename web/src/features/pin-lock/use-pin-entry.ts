"use client";

import { useTranslations } from "next-intl";
import { useState } from "react";
import { alert } from "@/lib/alerts";
import { verifyClassroomCode } from "./classroom-settings";
import { pinLength } from "./lock-timing";
import { unlock } from "./pin-lock";

/** The PIN dialog's typing and checking: an accepted PIN unlocks, anything else clears the boxes. */
export function usePinEntry({
  onAccepted,
  focusFirstBox,
}: {
  onAccepted: () => void;
  focusFirstBox: () => void;
}) {
  const t = useTranslations("pinProtection");
  const [digits, setDigits] = useState("");
  const [verifying, setVerifying] = useState(false);

  function refuse(message: string) {
    alert({ status: "error", message, position: "top-center" });
    setDigits("");
    // The boxes are enabled again only after this render.
    setTimeout(focusFirstBox, 0);
  }

  async function submit(entered: string = digits) {
    if (verifying) return;
    if (entered.length < pinLength) {
      alert({ status: "error", message: t("enterFourDigits"), position: "top-center" });
      return;
    }
    setVerifying(true);
    let matches: boolean;
    try {
      matches = await verifyClassroomCode(entered);
    } catch {
      setVerifying(false);
      refuse(t("verificationFailed"));
      return;
    }
    setVerifying(false);
    if (!matches) {
      refuse(t("incorrect"));
      return;
    }
    unlock();
    setDigits("");
    onAccepted();
    alert({ status: "success", message: t("unlocked"), position: "top-center" });
  }

  return { digits, setDigits, verifying, submit, reset: () => setDigits("") };
}
