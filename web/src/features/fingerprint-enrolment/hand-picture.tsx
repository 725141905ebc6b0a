"use client";

import type { FingerName } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { Tooltip, TooltipContent, TooltipTrigger } from "@/components/ui/tooltip";
import { cn } from "@/lib/class-names";
import { fingerLabelKey, type Hand, handBox, handShapes, palm, palmX } from "./fingers";

type HandPictureProps = {
  saved: ReadonlySet<FingerName>;
  onPick: (finger: FingerName) => void;
};

function HandDrawing({ hand, saved, onPick }: HandPictureProps & { hand: Hand }) {
  const t = useTranslations("fingerprint");
  const handLabel = t(hand === "left" ? "leftHand" : "rightHand");
  return (
    <figure className="flex flex-col items-center gap-1.5">
      <div className="relative" style={{ width: handBox.width, height: handBox.height }}>
        <div
          aria-hidden
          className="absolute border border-border bg-muted"
          style={{
            left: palmX(hand),
            top: palm.y,
            width: palm.width,
            height: palm.height,
            borderRadius: palm.radius,
          }}
        />
        {handShapes(hand).map((shape) => {
          const label = t(`fingers.${fingerLabelKey[shape.finger]}`);
          const isSaved = saved.has(shape.finger);
          return (
            <Tooltip key={shape.finger}>
              <TooltipTrigger asChild>
                <button
                  type="button"
                  aria-label={label}
                  aria-pressed={isSaved}
                  onClick={() => onPick(shape.finger)}
                  className={cn(
                    "absolute border transition-colors outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 focus-visible:ring-offset-background",
                    isSaved
                      ? "border-success bg-success hover:border-error"
                      : "border-border bg-card hover:border-primary hover:bg-primary-soft",
                  )}
                  style={{
                    left: shape.x,
                    top: shape.y,
                    width: shape.width,
                    height: shape.height,
                    borderRadius: shape.width / 2,
                    transform: shape.rotation === 0 ? undefined : `rotate(${shape.rotation}deg)`,
                  }}
                />
              </TooltipTrigger>
              <TooltipContent>{label}</TooltipContent>
            </Tooltip>
          );
        })}
      </div>
      <figcaption className="text-xs text-muted-foreground">{handLabel}</figcaption>
    </figure>
  );
}

/** Both hands, left first; each finger is a button, pressed when that finger is saved. */
export function HandPicture(props: HandPictureProps) {
  // A picture of two hands: left stays on the left whatever the reading direction.
  return (
    <div dir="ltr" className="flex justify-center gap-6">
      <HandDrawing hand="left" {...props} />
      <HandDrawing hand="right" {...props} />
    </div>
  );
}
