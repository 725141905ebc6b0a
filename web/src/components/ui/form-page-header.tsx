"use client";

import { ArrowLeft } from "lucide-react";
import { useRouter } from "next/navigation";
import { Button } from "./button";

/** The heading of a page holding one form, and its way back to where the user came from. */
export function FormPageHeader({
  title,
  description,
  back,
}: {
  title: string;
  description: string;
  back: string;
}) {
  const router = useRouter();
  return (
    <header className="flex flex-wrap items-start justify-between gap-3">
      <div>
        <h1 className="text-xl font-semibold">{title}</h1>
        <p className="text-sm text-muted-foreground">{description}</p>
      </div>
      <Button type="button" variant="outline" onClick={() => router.back()}>
        <ArrowLeft aria-hidden className="rtl:rotate-180" />
        {back}
      </Button>
    </header>
  );
}
