import { cn } from "@/lib/class-names";

/**
 * Clock times, read left to right in every language: "10:15" or "10:15 – 11:45". The parts are
 * laid out by a left-to-right flex box, which holds in the web view where a bidi isolate did not.
 */
export function ClockText({ text, className }: { text: string; className?: string }) {
  const [start, end] = text.split(" – ");
  return (
    <span dir="ltr" className={cn("inline-flex shrink-0 items-center gap-1 tabular-nums", className)}>
      <span>{start}</span>
      {end === undefined ? null : (
        <>
          <span aria-hidden>–</span>
          <span>{end}</span>
        </>
      )}
    </span>
  );
}
