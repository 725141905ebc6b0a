"use client";

import { emailPattern, phonePattern, updateUser, userTypes } from "@kelto/contract";
import { BadgeCheck, Camera } from "lucide-react";
import { useTranslations } from "next-intl";
import { type ChangeEvent, useCallback, useEffect, useRef, useState } from "react";
import { useForm } from "react-hook-form";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Card, CardContent, CardHeader, CardTitle } from "@/components/ui/card";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Progress } from "@/components/ui/progress";
import { Skeleton } from "@/components/ui/skeleton";
import { Textarea } from "@/components/ui/textarea";
import { fullName, initialOf } from "@/features/app-shell";
import { alert } from "@/lib/alerts";
import { useOperation } from "@/lib/request";
import { readAccounts, readSession, type SessionRecord, writeAccounts, writeSession } from "@/lib/session";
import { UploadFailure, uploadFiles } from "@/lib/uploads";
import { formValuesOf, mergeUpdate, type ProfileValues, saveBody, verifiedField } from "./profile-record";

const linkNames = ["website", "facebook", "instagram"] as const;
const linkExamples = {
  website: "https://www.example.com",
  facebook: "https://facebook.com/your-page",
  instagram: "https://instagram.com/your-account",
} as const;

/** The signed-in account's own public data: picture, contacts, description and links. */
export function OwnProfilePage() {
  const [record, setRecord] = useState<SessionRecord | null>(null);

  // Storage exists only in the window, not while the pages are built: read it after mount.
  useEffect(() => {
    setRecord(readSession() ?? { _id: "" });
  }, []);

  if (record === null) return <ProfileSkeleton />;
  return <ProfileEditor record={record} onRecord={setRecord} />;
}

function ProfileEditor({
  record,
  onRecord,
}: {
  record: SessionRecord;
  onRecord: (next: SessionRecord) => void;
}) {
  const t = useTranslations("profile");
  const say = useTranslations("Register.errors");
  const verified = verifiedField(record);
  const form = useForm<ProfileValues>({ defaultValues: formValuesOf(record) });
  const { isDirty, errors } = form.formState;
  const [picture, setPicture] = useState(record.profilePicture);
  const [progress, setProgress] = useState<number | null>(null);
  const pictureInput = useRef<HTMLInputElement>(null);
  const preview = useRef<string | null>(null);

  // A local preview lives until the upload answers or the page goes.
  const forgetPreview = useCallback(() => {
    if (preview.current !== null) URL.revokeObjectURL(preview.current);
    preview.current = null;
  }, []);
  useEffect(() => forgetPreview, [forgetPreview]);

  const save = useOperation(updateUser, { alert: { successText: t("updated") } });

  function stored(next: SessionRecord) {
    writeSession(next);
    onRecord(next);
  }

  async function submit(values: ProfileValues) {
    const body = saveBody(record, values, picture);
    const { succeeded, reply } = await save
      .mutateAsync(body)
      .catch(() => ({ succeeded: false, reply: null }));
    if (!succeeded) return;
    const payload =
      reply !== null && typeof reply === "object" && "payload" in reply ? reply.payload : undefined;
    const next = mergeUpdate(record, body.userData, payload);
    stored(next);
    form.reset(formValuesOf(next));
  }

  async function choosePicture(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    event.target.value = "";
    if (file === undefined) return;
    forgetPreview();
    preview.current = URL.createObjectURL(file);
    setPicture(preview.current);
    setProgress(20);
    let address: string | undefined;
    try {
      [address] = await uploadFiles(file, 2);
    } catch (failure) {
      address = undefined;
      alert({
        status: "error",
        message: failure instanceof UploadFailure ? failure.message : t("uploadFailed"),
        position: "top-center",
      });
    }
    if (address === undefined) {
      // Nothing was stored: the page shows the stored picture again, and a save sends that one.
      setProgress(null);
      forgetPreview();
      setPicture(record.profilePicture);
      return;
    }
    setProgress(100);
    setPicture(address);
    forgetPreview();
    const next = { ...record, profilePicture: address };
    stored(next);
    writeAccounts(
      readAccounts().map((entry) =>
        entry._id === record._id ? { ...entry, profilePicture: address } : entry,
      ),
    );
    await save.mutateAsync({ id: record._id, userData: { profilePicture: address } }).catch(() => undefined);
    setProgress(null);
  }

  const name = fullName(record) ?? "";
  const uploading = progress !== null;
  const type = userTypes.find((known) => known === record.userType);
  const typeLabel = type === undefined ? null : t(`userTypes.${type}`);

  const verifiedNote = (
    <span className="inline-flex items-center gap-1">
      <Badge variant="success">
        <BadgeCheck aria-hidden />
        {t("verified")}
      </Badge>
      {t("verifiedHint")}
    </span>
  );

  return (
    <div className="mx-auto grid w-full max-w-3xl gap-4 p-4">
      <Card>
        <CardContent className="flex flex-wrap items-center gap-4">
          <div className="relative">
            <Avatar
              src={picture}
              alt={name || t("picture")}
              fallback={initialOf(record)}
              className="size-20 text-xl"
            />
            <Button
              type="button"
              size="icon"
              variant="secondary"
              className="absolute -end-1 -bottom-1 size-8 rounded-full border"
              aria-label={t("changePicture")}
              disabled={uploading}
              onClick={() => pictureInput.current?.click()}
            >
              <Camera aria-hidden />
            </Button>
            <input
              ref={pictureInput}
              type="file"
              accept="image/*"
              className="hidden"
              onChange={choosePicture}
            />
          </div>
          <div className="grid min-w-0 gap-1">
            <h1 className="truncate text-lg font-semibold">{name}</h1>
            {record.username ? (
              <p className="text-sm text-muted-foreground" dir="ltr">
                @{record.username}
              </p>
            ) : null}
            {typeLabel ? <Badge>{typeLabel}</Badge> : null}
          </div>
          {uploading ? (
            <div className="grid w-full gap-1" aria-live="polite">
              <p className="text-sm text-muted-foreground">
                {t("uploadingPhoto")} {progress}%
              </p>
              <Progress value={progress} aria-label={t("uploadingPhoto")} />
            </div>
          ) : null}
        </CardContent>
      </Card>

      <Card>
        <CardHeader>
          <CardTitle>{t("title")}</CardTitle>
        </CardHeader>
        <CardContent>
          <form className="grid gap-4" onSubmit={form.handleSubmit(submit)} noValidate>
            <Field label={t("username")}>
              <Input placeholder={t("usernamePlaceholder")} dir="ltr" {...form.register("username")} />
            </Field>
            <div className="grid items-start gap-4 sm:grid-cols-2">
              <Field
                label={t("email")}
                error={errors.email?.message}
                hint={verified === "email" ? verifiedNote : undefined}
              >
                <Input
                  type="email"
                  dir="ltr"
                  placeholder={t("emailPlaceholder")}
                  disabled={verified === "email"}
                  {...form.register("email", {
                    validate: (value) =>
                      verified === "email" || emailPattern.test(value.trim()) || say("emailInvalid"),
                  })}
                />
              </Field>
              <Field
                label={t("phoneNumber")}
                error={errors.phoneNumber?.message}
                hint={verified === "phoneNumber" ? verifiedNote : undefined}
              >
                <Input
                  type="tel"
                  dir="ltr"
                  placeholder={t("phoneNumberPlaceholder")}
                  disabled={verified === "phoneNumber"}
                  {...form.register("phoneNumber", {
                    validate: (value) =>
                      verified === "phoneNumber" || phonePattern.test(value.trim()) || say("phoneInvalid"),
                  })}
                />
              </Field>
            </div>
            <Field label={t("description")}>
              <Textarea
                rows={3}
                placeholder={t("descriptionPlaceholder")}
                {...form.register("description")}
              />
            </Field>
            <fieldset className="grid gap-4">
              <legend className="mb-2 text-sm font-semibold">{t("socialLinks")}</legend>
              {linkNames.map((link) => (
                <Field key={link} label={t(link)}>
                  <Input
                    type="url"
                    dir="ltr"
                    placeholder={linkExamples[link]}
                    {...form.register(`socialLinks.${link}`)}
                  />
                </Field>
              ))}
            </fieldset>
            <div className="flex justify-end">
              <Button type="submit" disabled={!isDirty || save.isPending || uploading}>
                {save.isPending ? t("saving") : t("saveChanges")}
              </Button>
            </div>
          </form>
        </CardContent>
      </Card>
    </div>
  );
}

function ProfileSkeleton() {
  return (
    <div className="mx-auto grid w-full max-w-3xl gap-4 p-4">
      <Skeleton className="h-28 w-full" />
      <Skeleton className="h-96 w-full" />
    </div>
  );
}
