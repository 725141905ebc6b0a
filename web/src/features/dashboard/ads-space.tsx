"use client";

import { type Ad, getAds } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useMemo, useState } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import { helpCentreUrl } from "@/lib/app-config";
import { useOpeningRead } from "@/lib/request/use-opening-read";
import { isAdAddress, openAd } from "./ad-address";
import { DashboardSection } from "./dashboard-section";

const placeholderPictures = ["calendar", "marks", "inbox", "classes"] as const;

/** The built-in ads: our own pictures, leading to our own site. */
function usePlaceholderAds(): Ad[] {
  const t = useTranslations("dashboard.placeholderAds");
  return useMemo(
    () =>
      placeholderPictures.map((name) => ({
        title: t(`${name}.title`),
        description: t(`${name}.description`),
        illustration: `/ads/${name}.svg`,
        ...(helpCentreUrl === "" ? {} : { action: helpCentreUrl }),
      })),
    [t],
  );
}

function AdCard({ ad }: { ad: Ad }) {
  // A picture that cannot be loaded leaves the card's own colour behind its texts.
  const [pictureFailed, setPictureFailed] = useState(false);
  const content = (
    <>
      {/* The picture is decoration: the card's texts say what it offers. */}
      {pictureFailed ? null : (
        // biome-ignore lint/performance/noImgElement: a static export has no image optimiser
        <img
          src={ad.illustration}
          alt=""
          className="absolute inset-0 size-full object-cover"
          loading="lazy"
          onError={() => setPictureFailed(true)}
        />
      )}
      <span className="absolute inset-0 bg-gradient-to-t from-black/75 via-black/30 to-transparent" />
      <span className="relative mt-auto flex flex-col gap-0.5 p-3 text-start text-white">
        <span className="line-clamp-1 text-sm font-semibold">{ad.title}</span>
        <span className="line-clamp-2 text-xs text-white/85">{ad.description}</span>
      </span>
    </>
  );
  const frame =
    "relative flex aspect-video overflow-hidden rounded-lg bg-gradient-to-br from-kelto-800 to-kelto-500";
  if (!isAdAddress(ad.action)) return <div className={frame}>{content}</div>;
  return (
    <button
      type="button"
      className={`${frame} transition-transform hover:scale-[1.01] focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-ring`}
      onClick={() => void openAd(ad.action)}
    >
      {content}
    </button>
  );
}

/** The platform's notices; ours stand in until they arrive, and when they cannot be read. */
export function AdsSpace() {
  const t = useTranslations("dashboard");
  const placeholders = usePlaceholderAds();
  const { value: served, isPending } = useOpeningRead(getAds, {}, (payload) => payload?.ads ?? []);
  const ads = served ?? placeholders;

  return (
    <DashboardSection heading={t("adsSpace")} aria-busy={isPending}>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        {isPending
          ? placeholderPictures.map((name) => <Skeleton key={name} className="aspect-video rounded-lg" />)
          : ads.map((ad) => <AdCard key={`${ad.title}\n${ad.illustration}`} ad={ad} />)}
      </div>
    </DashboardSection>
  );
}
