"use client";

import type { MenuItem } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { type FormEvent, useId, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { RemovableChip } from "./chip";
import { ClassPicker } from "./class-picker";
import { isMealType, mealSigns, mealTypes } from "./meal-types";
import { emptyForm, formErrors, formOf, type MenuForm, withIngredient, withPeriodic } from "./menu-form";

const weekdays = [0, 1, 2, 3, 4, 5, 6] as const;

/** "yyyy-MM-dd" of a local instant, as a date input holds it. */
function dateValue(instant: number): string {
  const day = new Date(instant);
  return `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, "0")}-${String(day.getDate()).padStart(2, "0")}`;
}

function dayOfValue(value: string, fallback: number): number {
  const [year, month, day] = value.split("-").map(Number);
  if (year === undefined || month === undefined || day === undefined || Number.isNaN(year + month + day)) {
    return fallback;
  }
  return new Date(year, month - 1, day).getTime();
}

export interface MenuItemDialogProps {
  open: boolean;
  /** The item being edited; null creates a new one. */
  item: MenuItem | null;
  saving: boolean;
  onOpenChange: (open: boolean) => void;
  onSubmit: (form: MenuForm) => void;
}

/** Creates or edits one menu item. The form is filled afresh each time the dialog opens. */
export function MenuItemDialog(props: MenuItemDialogProps) {
  return (
    <Dialog open={props.open} onOpenChange={props.onOpenChange}>
      <DialogContent className="max-w-xl">
        {props.open ? <MenuItemForm key={props.item?._id ?? "new"} {...props} /> : null}
      </DialogContent>
    </Dialog>
  );
}

function MenuItemForm({ item, saving, onOpenChange, onSubmit }: MenuItemDialogProps) {
  const t = useTranslations("canteen");
  const formId = useId();
  const [form, setForm] = useState<MenuForm>(() => (item === null ? emptyForm(Date.now()) : formOf(item)));
  const [touched, setTouched] = useState({ name: false, endTime: false });
  const [ingredient, setIngredient] = useState("");
  const [known] = useState(
    () => new Map((item?.classrooms ?? []).map((unit) => [unit._id, unit.title] as const)),
  );
  const errors = formErrors(form);
  const invalid = Object.keys(errors).length > 0;
  const update = (change: Partial<MenuForm>) => setForm((current) => ({ ...current, ...change }));

  function addIngredient() {
    update({ ingredients: withIngredient(form.ingredients, ingredient) });
    setIngredient("");
  }

  function submit(event: FormEvent) {
    event.preventDefault();
    if (invalid || saving) return;
    onSubmit(form);
  }

  return (
    <form id={formId} onSubmit={submit} className="grid gap-4">
      <DialogHeader>
        <DialogTitle>{t(item === null ? "createTitle" : "editTitle")}</DialogTitle>
        <DialogDescription>{t(item === null ? "createDescription" : "editDescription")}</DialogDescription>
      </DialogHeader>

      <Field label={t("foodName")} error={touched.name && errors.name ? t(errors.name) : undefined}>
        <Input
          value={form.name}
          onChange={(event) => {
            update({ name: event.target.value });
            setTouched((seen) => ({ ...seen, name: true }));
          }}
          placeholder={t("foodNamePlaceholder")}
          maxLength={200}
        />
      </Field>

      <Field label={t("mealType")}>
        <Select value={form.type} onValueChange={(value) => isMealType(value) && update({ type: value })}>
          <SelectTrigger className="w-full">
            <SelectValue />
          </SelectTrigger>
          <SelectContent>
            {mealTypes.map((type) => (
              <SelectItem key={type} value={type}>
                <span aria-hidden>{mealSigns[type]}</span> {t(`types.${type}`)}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
      </Field>

      <div className="grid gap-2">
        <Label htmlFor={`${formId}-ingredient`}>{t("ingredients")}</Label>
        <div className="flex gap-2">
          <Input
            id={`${formId}-ingredient`}
            value={ingredient}
            onChange={(event) => setIngredient(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== "Enter") return;
              event.preventDefault();
              addIngredient();
            }}
            placeholder={t("addIngredient")}
            maxLength={100}
          />
          <Button type="button" variant="outline" onClick={addIngredient}>
            {t("add")}
          </Button>
        </div>
        {form.ingredients.length === 0 ? (
          <p className="text-xs text-muted-foreground">{t("noIngredients")}</p>
        ) : (
          <div className="flex flex-wrap gap-1.5">
            {form.ingredients.map((name, index) => (
              <RemovableChip
                // biome-ignore lint/suspicious/noArrayIndexKey: the same ingredient may be typed twice
                key={`${index}:${name}`}
                label={name}
                removeLabel={t("removeIngredient", { name })}
                onRemove={() => update({ ingredients: form.ingredients.filter((_, at) => at !== index) })}
              />
            ))}
          </div>
        )}
      </div>

      <ClassPicker
        selected={form.classrooms}
        onChange={(classrooms) => update({ classrooms })}
        known={known}
      />

      <Label className="flex items-center gap-2">
        <Checkbox
          checked={form.isPeriodic}
          onCheckedChange={(checked) => {
            setForm((current) => withPeriodic(current, checked === true, Date.now()));
            setTouched({ name: false, endTime: false });
          }}
        />
        {t("repeatsWeekly")}
      </Label>

      <div className="grid gap-4 sm:grid-cols-3">
        {form.isPeriodic ? (
          <Field label={t("dayOfWeek")}>
            <Select
              value={String(form.dayOfWeek)}
              onValueChange={(value) => update({ dayOfWeek: Number(value) })}
            >
              <SelectTrigger className="w-full">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {weekdays.map((day) => (
                  <SelectItem key={day} value={String(day)}>
                    {t(`days.${day}`)}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </Field>
        ) : (
          <Field label={t("date")}>
            <Input
              type="date"
              value={dateValue(form.day)}
              onChange={(event) => update({ day: dayOfValue(event.target.value, form.day) })}
              required
            />
          </Field>
        )}
        <Field label={t("startTime")}>
          <Input
            type="time"
            value={form.startTime}
            onChange={(event) => update({ startTime: event.target.value })}
            required
          />
        </Field>
        <Field label={t("endTime")} error={errors.endTime ? t(errors.endTime) : undefined}>
          <Input
            type="time"
            value={form.endTime}
            onChange={(event) => {
              update({ endTime: event.target.value });
              setTouched((seen) => ({ ...seen, endTime: true }));
            }}
            required
          />
        </Field>
      </div>

      <div className="grid gap-4 sm:grid-cols-2">
        <Label className="flex items-center gap-2 self-end pb-2">
          <Checkbox
            checked={form.isPaid}
            onCheckedChange={(checked) => update({ isPaid: checked === true })}
          />
          {t("isPaid")}
        </Label>
        {form.isPaid ? (
          <Field label={t("price")}>
            <Input
              type="number"
              inputMode="decimal"
              min={0}
              step="any"
              value={Number.isFinite(form.price) ? String(form.price) : ""}
              placeholder="0"
              onChange={(event) => update({ price: Math.max(0, Number(event.target.value) || 0) })}
            />
          </Field>
        ) : null}
      </div>

      <DialogFooter>
        <Button type="button" variant="outline" onClick={() => onOpenChange(false)}>
          {t("cancel")}
        </Button>
        <Button type="submit" disabled={invalid || saving}>
          {saving ? t("saving") : t(item === null ? "create" : "save")}
        </Button>
      </DialogFooter>
    </form>
  );
}
