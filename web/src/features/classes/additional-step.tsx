"use client";

import type { Location } from "@kelto/contract";
import { Check, ImagePlus } from "lucide-react";
import { useTranslations } from "next-intl";
import { useRef } from "react";
import { Labelled } from "@/components/class-form";
import { Input } from "@/components/ui/input";
import { Spinner } from "@/components/ui/spinner";
import { Textarea } from "@/components/ui/textarea";
import { LocationField } from "@/features/auth";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useUploadFiles } from "@/lib/uploads";
import type { LocationForm } from "./class-form";
import { unitColours } from "./vocabulary";

interface AdditionalForm {
  maxStudents: string;
  color: string;
  description: string;
  frontPicture: string;
  location?: LocationForm | null;
}

const noPlace: Location = { wilaya: "", commune: "", fullLocation: "", coordinates: { lat: 0, lang: 0 } };

/** The third step: size, colour, place (classrooms), description and picture. */
export function AdditionalStep<Form extends AdditionalForm>({
  form,
  onChange,
  withLocation,
  onUploadingChange,
}: {
  form: Form;
  onChange: (patch: Partial<AdditionalForm>) => void;
  withLocation: boolean;
  onUploadingChange: (uploading: boolean) => void;
}) {
  const t = useTranslations("classes.additional");
  const chooser = useRef<HTMLInputElement>(null);
  // Storage-URL mode: the picture is stored, not registered as an attachment.
  const upload = useUploadFiles(2, {
    onSuccess: ([url]) => {
      if (url !== undefined) onChange({ frontPicture: url });
    },
    onError: (error) =>
      alert({
        status: "error",
        message: t("uploadFailed", { reason: error.message }),
        position: "top-center",
      }),
  });

  function pick(file: File | undefined) {
    if (file === undefined) return;
    onUploadingChange(true);
    upload.mutate(file, { onSettled: () => onUploadingChange(false) });
  }

  const place: Location = {
    ...noPlace,
    ...form.location,
    coordinates: form.location?.coordinates ?? noPlace.coordinates,
  };
  return (
    <div className="grid gap-5">
      <header>
        <h2 className="text-base font-semibold">{t("title")}</h2>
        <p className="text-sm text-muted-foreground">{t("description")}</p>
      </header>
      <div className="grid gap-4 sm:grid-cols-[12rem_1fr]">
        <Labelled label={t("maxStudents")}>
          {(id) => (
            <Input
              id={id}
              type="number"
              min={0}
              placeholder="30"
              value={form.maxStudents}
              onChange={(event) => onChange({ maxStudents: event.target.value })}
            />
          )}
        </Labelled>
        <fieldset className="grid gap-2">
          <legend className="mb-2 text-sm font-medium">{t("color")}</legend>
          <div className="flex flex-wrap gap-2">
            {unitColours.map((colour) => (
              <button
                key={colour}
                type="button"
                aria-label={colour}
                aria-pressed={form.color === colour}
                onClick={() => onChange({ color: colour })}
                className="flex size-8 items-center justify-center rounded-full ring-offset-2 ring-offset-background focus-visible:outline-2 focus-visible:outline-ring aria-pressed:ring-2 aria-pressed:ring-foreground"
                style={{ backgroundColor: colour }}
              >
                {form.color === colour ? <Check className="size-4 text-white" aria-hidden /> : null}
              </button>
            ))}
          </div>
        </fieldset>
      </div>
      {withLocation ? (
        <div className="grid gap-4 sm:grid-cols-3">
          <Labelled label={t("searchLocation")}>
            {(id) => <LocationField id={id} value={place} onChange={(location) => onChange({ location })} />}
          </Labelled>
          <Labelled label={t("wilaya")}>
            {(id) => <Input id={id} readOnly value={form.location?.wilaya ?? ""} />}
          </Labelled>
          <Labelled label={t("commune")}>
            {(id) => <Input id={id} readOnly value={form.location?.commune ?? ""} />}
          </Labelled>
        </div>
      ) : null}
      <Labelled label={t("descriptionField")} hint={t("characters", { count: form.description.length })}>
        {(id) => (
          <Textarea
            id={id}
            rows={4}
            maxLength={500}
            value={form.description}
            onChange={(event) => onChange({ description: event.target.value.slice(0, 500) })}
          />
        )}
      </Labelled>
      <div className="grid gap-2">
        <span className="text-sm font-medium">{t("frontPicture")}</span>
        <button
          type="button"
          onClick={() => chooser.current?.click()}
          disabled={upload.isPending}
          className={cn(
            "relative flex h-40 items-center justify-center overflow-hidden rounded-lg border-2 border-dashed bg-muted/30 text-sm text-muted-foreground hover:bg-muted/60 focus-visible:outline-2 focus-visible:outline-ring",
          )}
          aria-label={t("choosePicture")}
        >
          {upload.isPending ? (
            <Spinner />
          ) : form.frontPicture !== "" ? (
            // biome-ignore lint/performance/noImgElement: the export has no image optimiser
            <img src={form.frontPicture} alt="" className="size-full object-cover" />
          ) : (
            <span className="flex flex-col items-center gap-2">
              <ImagePlus className="size-6" aria-hidden />
              {t("choosePicture")}
            </span>
          )}
        </button>
        <input
          ref={chooser}
          type="file"
          accept="image/*"
          className="hidden"
          onChange={(event) => {
            pick(event.target.files?.[0]);
            event.target.value = "";
          }}
        />
      </div>
    </div>
  );
}
