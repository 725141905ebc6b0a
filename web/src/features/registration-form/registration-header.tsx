"use client";

import { ArrowLeft } from "lucide-react";
import { useRouter } from "next/navigation";
import { Button } from "@/components/ui/button";

/** The heading of a registration page and its way back to where the user came from. */
export function RegistrationHeader({
  title,
  subtitle,
  back,
}: {
  title: string;
  subtitle: string;
  back: string;
}) {
  const router = useRouter();
  return (
    <header className="flex flex-wrap items-start justify-between gap-3">
      <div>
        <h1 className="text-xl font-semibold">{title}</h1>
        <p className="text-sm text-muted-foreground">{subtitle}</p>
      </div>
      <Button type="button" variant="outline" onClick={() => router.back()}>
        <ArrowLeft aria-hidden className="rtl:rotate-180" />
        {back}
      </Button>
    </header>
  );
}
