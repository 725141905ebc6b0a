"use client";

import { useTranslations } from "next-intl";
import { Card, CardContent } from "@/components/ui/card";
import { ContactForm, contactFields, supportFields } from "./contact-form";

function FormPage({
  title,
  description,
  fields,
}: {
  title: string;
  description: string;
  fields: typeof contactFields;
}) {
  return (
    <section className="relative overflow-hidden">
      {/* The background: our own soft shapes in the accent colour, drawn here rather than a photograph. */}
      <div aria-hidden className="pointer-events-none absolute inset-0 -z-10">
        <div className="absolute -top-32 -start-24 size-96 rounded-full bg-primary-soft blur-3xl" />
        <div className="absolute top-40 -end-24 size-80 rounded-full bg-primary-soft-strong blur-3xl" />
      </div>
      <div className="mx-auto grid max-w-3xl gap-6 px-4 py-12">
        <div className="grid gap-2 text-center">
          <h1 className="text-3xl font-semibold tracking-tight">{title}</h1>
          <p className="text-muted-foreground">{description}</p>
        </div>
        <Card>
          <CardContent className="pt-6">
            <ContactForm fields={fields} />
          </CardContent>
        </Card>
      </div>
    </section>
  );
}

export function ContactPage() {
  const t = useTranslations("contactForm");
  return <FormPage title={t("contactTitle")} description={t("contactDescription")} fields={contactFields} />;
}

export function SupportPage() {
  const t = useTranslations("contactForm");
  return <FormPage title={t("supportTitle")} description={t("supportDescription")} fields={supportFields} />;
}
