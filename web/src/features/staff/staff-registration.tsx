"use client";

import { zodResolver } from "@hookform/resolvers/zod";
import { staffRoles } from "@kelto/contract";
import { ImageUp, RotateCcw } from "lucide-react";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useRef } from "react";
import { Controller, useForm } from "react-hook-form";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { FormPageHeader } from "@/components/ui/form-page-header";
import { Input } from "@/components/ui/input";
import { Progress } from "@/components/ui/progress";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { invalidOutline, Labelled } from "@/features/registration-form";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useUploadFiles } from "@/lib/uploads";
import { createStaffRoleKey } from "./staff-roles";
import {
  defaultStaffValues,
  missingStaffFields,
  type StaffRequired,
  type StaffValues,
  staffProgress,
  staffSchema,
} from "./staff-values";
import { type AfterCreation, useStaffCreation } from "./use-staff-creation";

const requiredLabel: Record<StaffRequired, "firstName" | "lastName" | "role"> = {
  name: "firstName",
  last: "lastName",
  role: "role",
};

/** A new member of the school's staff: names and role, then what else is known, and a picture. */
export function StaffRegistration() {
  const t = useTranslations("createStaff");
  const router = useRouter();
  const form = useForm<StaffValues>({
    resolver: zodResolver(staffSchema),
    defaultValues: defaultStaffValues(),
  });
  const { register, control, formState, setValue } = form;
  const values = form.watch();
  const missing = missingStaffFields(values);
  const { create, pending } = useStaffCreation((after) =>
    after === "close" ? router.back() : form.reset(defaultStaffValues()),
  );
  const upload = useUploadFiles(2, {
    onSuccess: ([url]) => {
      if (url !== undefined) setValue("profilePicture", url, { shouldDirty: true });
    },
    onError: (error) => alert({ status: "error", message: error.message, position: "top-center" }),
  });
  const chooser = useRef<HTMLInputElement>(null);
  const submit = (after: AfterCreation) => form.handleSubmit((valid) => create(valid, after))();
  const progress = staffProgress(values);
  const invalid = (field: keyof StaffValues) => (formState.errors[field] ? true : undefined);
  const roleText = values.role === "" ? "" : t(createStaffRoleKey(values.role));
  const fullName = `${values.name.trim()} ${values.last.trim()}`.trim();

  return (
    <div className="mx-auto grid w-full max-w-6xl gap-6 p-6">
      <FormPageHeader title={t("title")} description={t("subtitle")} back={t("back")} />
      <div className="grid gap-6 lg:grid-cols-[1fr_20rem]">
        <Card className="p-6">
          <form
            noValidate
            className="grid gap-6"
            onSubmit={(event) => {
              event.preventDefault();
              void submit("reset");
            }}
          >
            <div className="grid gap-4 sm:grid-cols-2">
              <Labelled id="staff-name" label={t("firstName")}>
                <Input
                  id="staff-name"
                  placeholder={t("namePlaceholder")}
                  aria-invalid={invalid("name")}
                  className={invalidOutline}
                  {...register("name")}
                />
              </Labelled>
              <Labelled id="staff-last" label={t("lastName")}>
                <Input
                  id="staff-last"
                  placeholder={t("namePlaceholder")}
                  aria-invalid={invalid("last")}
                  className={invalidOutline}
                  {...register("last")}
                />
              </Labelled>
              <Labelled id="staff-role" label={t("role")}>
                <Controller
                  control={control}
                  name="role"
                  render={({ field, fieldState }) => (
                    <Select value={field.value} onValueChange={field.onChange}>
                      <SelectTrigger
                        id="staff-role"
                        onBlur={field.onBlur}
                        aria-invalid={fieldState.invalid ? true : undefined}
                        className={invalidOutline}
                      >
                        <SelectValue placeholder={t("selectRole")} />
                      </SelectTrigger>
                      <SelectContent>
                        {staffRoles.map((role) => (
                          <SelectItem key={role} value={role}>
                            {t(createStaffRoleKey(role))}
                          </SelectItem>
                        ))}
                      </SelectContent>
                    </Select>
                  )}
                />
              </Labelled>
              <Labelled id="staff-email" label={t("email")}>
                <Input
                  id="staff-email"
                  type="email"
                  dir="ltr"
                  aria-invalid={invalid("email")}
                  className={invalidOutline}
                  {...register("email")}
                />
              </Labelled>
              <Labelled id="staff-phone" label={t("phone")}>
                <Input id="staff-phone" type="tel" dir="ltr" {...register("phone")} />
              </Labelled>
              <Labelled id="staff-salary" label={t("salary")}>
                <Input
                  id="staff-salary"
                  type="number"
                  min={0}
                  inputMode="decimal"
                  placeholder={t("salaryPlaceholder")}
                  aria-invalid={invalid("salary")}
                  className={invalidOutline}
                  {...register("salary")}
                />
              </Labelled>
              <Labelled id="staff-ref-date" label={t("refDate")}>
                <Input
                  id="staff-ref-date"
                  type="date"
                  // An empty date box still shows a date as its hint: dim it so it does not look filled.
                  className={cn(values.refDate === "" && "text-muted-foreground")}
                  {...register("refDate")}
                />
              </Labelled>
              <Labelled id="staff-address" label={t("address")}>
                <Input id="staff-address" placeholder={t("addressPlaceholder")} {...register("address")} />
              </Labelled>
            </div>
            {missing.length > 0 && (
              <p role="status" className="text-sm text-warning">
                {t("missingFields")}: {missing.map((field) => t(requiredLabel[field])).join(", ")}
              </p>
            )}
            <div className="flex flex-wrap items-center justify-between gap-2 border-t pt-4">
              <Button type="submit" disabled={pending}>
                {pending ? t("submitting") : t("confirm")}
              </Button>
              <div className="flex flex-wrap gap-2">
                <Button
                  type="button"
                  variant="secondary"
                  disabled={pending || missing.length > 0}
                  onClick={() => void submit("close")}
                >
                  {pending ? t("submitting") : t("registerAndClose")}
                </Button>
                <Button
                  type="button"
                  variant="secondary"
                  disabled={pending || missing.length > 0}
                  onClick={() => void submit("reset")}
                >
                  {pending ? t("submitting") : t("registerAndCreateNew")}
                </Button>
              </div>
            </div>
          </form>
        </Card>
        <aside className="grid content-start gap-4">
          <Card className="grid gap-3 p-4">
            <div className="flex items-center gap-3">
              <div className="relative">
                <Avatar
                  className="size-16"
                  src={values.profilePicture}
                  alt={fullName}
                  fallback={`${values.name.trim().charAt(0)}${values.last.trim().charAt(0)}`.toUpperCase()}
                />
                <Button
                  type="button"
                  size="icon"
                  variant="secondary"
                  className="absolute -end-1 -bottom-1 size-7 rounded-full"
                  aria-label={t("uploadPicture")}
                  disabled={upload.isPending}
                  onClick={() => chooser.current?.click()}
                >
                  {upload.isPending ? <Spinner /> : <ImageUp aria-hidden />}
                </Button>
                <input
                  ref={chooser}
                  type="file"
                  accept="image/*"
                  className="hidden"
                  tabIndex={-1}
                  aria-hidden
                  onChange={(event) => {
                    const file = event.target.files?.[0];
                    event.target.value = "";
                    if (file !== undefined) upload.mutate(file);
                  }}
                />
              </div>
              <div className="grid min-w-0 gap-1">
                <Badge className="w-fit">{t("badge")}</Badge>
                <span className="truncate font-medium">{fullName || "—"}</span>
                <span className="truncate text-xs text-muted-foreground">{roleText}</span>
              </div>
            </div>
            <dl className="grid gap-1 border-t pt-3 text-sm">
              {(
                [
                  ["phone", values.phone],
                  ["email", values.email],
                  ["address", values.address],
                ] as const
              )
                .filter(([, value]) => value.trim() !== "")
                .map(([key, value]) => (
                  <div key={key} className="flex justify-between gap-3">
                    <dt className="text-muted-foreground">{t(key)}</dt>
                    <dd className="min-w-0 truncate text-end">{value}</dd>
                  </div>
                ))}
            </dl>
          </Card>
          <Card className="grid gap-4 p-4">
            <h2 className="text-sm font-semibold">{t("registrationProgress")}</h2>
            {(
              [
                ["basicInfo", progress.basic],
                ["additionalInfo", progress.additional],
                ["profilePicture", progress.picture],
              ] as const
            ).map(([key, percent]) => (
              <div key={key} className="grid gap-1.5">
                <div className="flex justify-between text-sm font-medium">
                  <span>{t(key)}</span>
                  <span className="tabular-nums text-muted-foreground">{percent}%</span>
                </div>
                <Progress value={percent} aria-label={t(key)} />
              </div>
            ))}
            <Button type="button" variant="outline" onClick={() => form.reset(defaultStaffValues())}>
              <RotateCcw aria-hidden />
              {t("reset")}
            </Button>
          </Card>
        </aside>
      </div>
    </div>
  );
}
