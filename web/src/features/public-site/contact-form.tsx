"use client";

import { contactRoles, createContactRequest, schoolTypes } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useId } from "react";
import { Controller, useForm } from "react-hook-form";
import { Button } from "@/components/ui/button";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Textarea } from "@/components/ui/textarea";
import { useOperation } from "@/lib/request";
import { siteContent } from "@/lib/site-content";
import { ExternalLink } from "./site-link";

export type ContactField =
  | "representativeName"
  | "role"
  | "schoolName"
  | "schoolType"
  | "approximateTeachers"
  | "approximateStudents"
  | "phoneNumber"
  | "note";

/** Every field, in the order the contact page shows them. */
export const contactFields: readonly ContactField[] = [
  "representativeName",
  "role",
  "schoolName",
  "schoolType",
  "approximateTeachers",
  "approximateStudents",
  "phoneNumber",
  "note",
];
/** The support page asks only who and which school, and how to call back. */
export const supportFields: readonly ContactField[] = [
  "representativeName",
  "schoolName",
  "phoneNumber",
  "note",
];

type Values = Record<ContactField, string>;
const emptyValues: Values = {
  representativeName: "",
  role: "",
  schoolName: "",
  schoolType: "",
  approximateTeachers: "",
  approximateStudents: "",
  phoneNumber: "",
  note: "",
};

const numberFields = new Set<ContactField>(["approximateTeachers", "approximateStudents"]);
const schoolTypeKeys = {
  private: "private",
  support: "support",
  language: "language",
  formation: "formation",
  preschool: "preschool",
  public: "public",
  university: "university",
  "private-university": "privateUniversity",
} as const satisfies Record<(typeof schoolTypes)[number], string>;

/** The request of the fields shown: texts trimmed, counts as numbers, the note only when written. */
export function contactRequestOf(
  fields: readonly ContactField[],
  values: Values,
): Record<string, string | number> {
  const data: Record<string, string | number> = {};
  for (const field of fields) {
    const value = values[field].trim();
    if (field === "note" && value === "") continue;
    data[field] = numberFields.has(field) ? Number(value) : value;
  }
  return data;
}

/** The form of the contact and support pages; `fields` says which of the eight it asks. */
export function ContactForm({ fields }: { fields: readonly ContactField[] }) {
  const t = useTranslations("contactForm");
  const types = useTranslations("schoolTypes.option");
  const form = useForm<Values>({ defaultValues: emptyValues });
  const baseId = useId();
  const idOf = (field: ContactField) => `${baseId}-${field}`;
  const { errors } = form.formState;
  const send = useOperation(createContactRequest, { alert: { successText: t("created") } });

  async function submit(values: Values) {
    const contactData = contactRequestOf(fields, values);
    const result = await send
      .mutateAsync({ contactData } as Parameters<typeof send.mutateAsync>[0])
      .catch(() => null);
    if (result?.succeeded) form.reset(emptyValues);
  }

  const required = (field: ContactField) => field !== "note";
  const label = (field: ContactField) => `${t(`fields.${field}`)}${required(field) ? " * " : ""}`;
  const rules = (field: ContactField) => ({
    validate: (value: string) => {
      if (!required(field)) return true;
      if (value.trim() === "") return t("required");
      if (numberFields.has(field) && !/^\d+$/.test(value.trim())) return t("wholeNumber");
      return true;
    },
  });

  const control = (field: ContactField) => {
    if (field === "role" || field === "schoolType") {
      const choices =
        field === "role"
          ? contactRoles.map((value) => ({ value, label: t(`roles.${value}`) }))
          : schoolTypes.map((value) => ({ value, label: types(schoolTypeKeys[value]) }));
      return (
        <Controller
          control={form.control}
          name={field}
          rules={rules(field)}
          render={({ field: props }) => (
            <Select value={props.value} onValueChange={props.onChange}>
              <SelectTrigger id={idOf(field)} className="w-full" onBlur={props.onBlur}>
                <SelectValue placeholder={t("select")} />
              </SelectTrigger>
              <SelectContent>
                {choices.map((choice) => (
                  <SelectItem key={choice.value} value={choice.value}>
                    {choice.label}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          )}
        />
      );
    }
    if (field === "note") {
      return <Textarea rows={4} dir="auto" placeholder={t("notePlaceholder")} {...form.register("note")} />;
    }
    const type = numberFields.has(field) ? "number" : field === "phoneNumber" ? "tel" : "text";
    return (
      <Input
        type={type}
        min={type === "number" ? 0 : undefined}
        dir={type === "text" ? "auto" : "ltr"}
        {...form.register(field, rules(field))}
      />
    );
  };

  return (
    <form className="grid gap-4" onSubmit={form.handleSubmit(submit)} noValidate>
      <div className="grid items-start gap-4 sm:grid-cols-2">
        {fields.map((field) => (
          <Field
            key={field}
            id={idOf(field)}
            label={label(field)}
            error={errors[field]?.message}
            className={field === "note" || fields.length < 5 ? "sm:col-span-2" : undefined}
          >
            {control(field)}
          </Field>
        ))}
      </div>
      <Button type="submit" disabled={send.isPending}>
        {send.isPending ? t("submitting") : t("submit")}
      </Button>
      <p className="text-center text-xs text-muted-foreground">
        {t("agreement")}{" "}
        <ExternalLink href={siteContent.links.terms} className="underline hover:text-foreground">
          {t("privacyPolicy")}
        </ExternalLink>
      </p>
    </form>
  );
}
