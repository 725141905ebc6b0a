"use client";

import type { PaymentStudent, PlatformPack } from "@kelto/contract";
import { Crown, Gift, PackageOpen, Sparkles } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import type { AppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { formatMoney } from "@/lib/format";
import { useGetPacks } from "./operations";
import type { PaymentKind } from "./payment-draft";

const packIcons = { basic: Sparkles, premium: Crown, free: Gift } as const;

export type PackStepProps = {
  kind: PaymentKind;
  student: PaymentStudent | null;
  chosen: PlatformPack | null;
  onChoose: (pack: PlatformPack | null) => void;
};

/** The platform's packs the school may buy for the student: public ones by mode, private ones with fees. */
export function PackStep({ kind, student, chosen, onChoose }: PackStepProps) {
  const t = useTranslations("studentPayment");
  const locale = useLocale() as AppLocale;
  const load = useGetPacks({ alert: false });
  const [packs, setPacks] = useState<PlatformPack[] | null>(null);
  const requestPacks = load.mutate;

  // Each visit to the step reads the packs again and starts without a choice.
  useEffect(() => {
    onChoose(null);
    requestPacks(
      { isActive: true, isFamily: false },
      {
        onSuccess: ({ succeeded, reply }) => setPacks(succeeded ? (reply.payload?.packs ?? []) : []),
        onError: () => setPacks([]),
      },
    );
  }, [requestPacks, onChoose]);

  const offered = (packs ?? []).filter((pack) => (kind === "elements" ? pack.isPrivate : !pack.isPrivate));
  const plan = student?.paymentStatus;
  const planName = (offer: string) =>
    offer === "basic" || offer === "premium" || offer === "free" ? t(`packType.${offer}`) : offer;
  const dateFormat = new Intl.DateTimeFormat(locale === "ar" ? "ar-DZ" : locale, { dateStyle: "medium" });

  return (
    <div className="grid gap-4">
      {plan && plan.offer !== "free" && (
        <div
          role="status"
          className="grid gap-1 rounded-lg border border-feature/30 bg-feature-soft px-3 py-2 text-sm"
        >
          <span>{t("labelled", { label: t("currentPlan"), value: planName(plan.offer) })}</span>
          {typeof plan.startDate === "number" && typeof plan.endDate === "number" && (
            <span>
              {t("labelled", { label: t("validUntil"), value: dateFormat.format(new Date(plan.endDate)) })}
            </span>
          )}
          <span className="text-xs text-muted-foreground">
            {plan.offer === "premium" ? t("premiumActive") : t("nonPrivateActive")}
          </span>
        </div>
      )}

      {packs === null ? (
        <div className="grid gap-3 sm:grid-cols-3" aria-busy>
          {[0, 1, 2].map((index) => (
            <Skeleton key={index} className="h-36 rounded-lg" />
          ))}
        </div>
      ) : offered.length === 0 ? (
        <div className="grid justify-items-center gap-2 rounded-lg border border-dashed p-8 text-center">
          <PackageOpen aria-hidden className="size-8 text-muted-foreground" />
          <p className="font-medium">{t("noPacks")}</p>
          <p className="text-sm text-muted-foreground">{t("noPacksHint")}</p>
        </div>
      ) : (
        <fieldset className="grid gap-3 sm:grid-cols-3">
          <legend className="sr-only">{t("steps.pack")}</legend>
          {offered.map((pack) => {
            const Icon = packIcons[pack.type];
            const selected = chosen?._id === pack._id;
            return (
              <button
                key={pack._id}
                type="button"
                aria-pressed={selected}
                onClick={() => onChoose(selected ? null : pack)}
                className={cn(
                  "grid content-start gap-2 rounded-lg border p-4 text-start transition-colors outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring",
                  selected && "border-primary bg-primary-soft",
                )}
              >
                <span className="flex items-center gap-2">
                  <span className="grid size-8 place-items-center rounded-full bg-primary-soft text-primary">
                    <Icon aria-hidden className="size-4" />
                  </span>
                  <span className="font-semibold">{pack.title}</span>
                </span>
                {pack.description && (
                  <span className="text-sm text-muted-foreground">{pack.description}</span>
                )}
                <span className="text-sm">
                  {t("duration")} {pack.duration} {t("months", { count: pack.duration })}
                </span>
                <span className="text-lg font-semibold tabular-nums">
                  {formatMoney(pack.price, locale, t("da"))}
                </span>
              </button>
            );
          })}
        </fieldset>
      )}
    </div>
  );
}
