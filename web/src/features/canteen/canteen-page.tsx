"use client";

import type { MenuItem } from "@kelto/contract";
import { Plus, Search, UtensilsCrossed, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Skeleton } from "@/components/ui/skeleton";
import { DeleteMenuItemDialog } from "./delete-menu-item-dialog";
import { isMealType, type MealType, mealSigns, mealTypes } from "./meal-types";
import { filterItems, type MenuForm, menuItemData } from "./menu-form";
import { MenuItemCard } from "./menu-item-card";
import { MenuItemDialog } from "./menu-item-dialog";
import { sessionSchool } from "./school-of-session";
import { useCanteenMenu, useMenuChanges } from "./use-canteen";

/** The canteen's menu items: found by name and type, created, edited and deleted. */
export function CanteenPage() {
  const t = useTranslations("canteen");
  const menu = useCanteenMenu();
  const [search, setSearch] = useState("");
  const [type, setType] = useState<MealType | "all">("all");
  // Each dialog keeps its item while it closes, so its content does not vanish mid-animation.
  const [editing, setEditing] = useState<{ open: boolean; item: MenuItem | null }>({
    open: false,
    item: null,
  });
  const [deleting, setDeleting] = useState<{ open: boolean; item: MenuItem | null }>({
    open: false,
    item: null,
  });
  const changes = useMenuChanges(menu.reload);
  const saving = changes.create.isPending || changes.edit.isPending;

  function save(form: MenuForm) {
    const data = menuItemData(form);
    const close = {
      onSuccess: ({ succeeded }: { succeeded: boolean }) =>
        succeeded && setEditing((shown) => ({ ...shown, open: false })),
    };
    if (editing.item === null) changes.create.mutate({ school: sessionSchool(), ...data }, close);
    else changes.edit.mutate({ cantineId: editing.item._id, cantineData: data }, close);
  }

  function remove() {
    if (deleting.item === null) return;
    changes.remove.mutate(
      { cantineId: deleting.item._id },
      { onSuccess: ({ succeeded }) => succeeded && setDeleting((shown) => ({ ...shown, open: false })) },
    );
  }

  const shown = filterItems(menu.items, search, type);
  const filtering = search.trim() !== "" || type !== "all";

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <header className="flex flex-col gap-4 lg:flex-row lg:items-end lg:justify-between">
        <div>
          <h1 className="text-xl font-semibold">{t("title")}</h1>
          <p className="text-sm text-muted-foreground">{t("description")}</p>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <div className="relative w-full sm:w-64">
            <Search
              className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
              aria-hidden
            />
            <Input
              value={search}
              onChange={(event) => setSearch(event.target.value)}
              placeholder={t("searchPlaceholder")}
              aria-label={t("searchPlaceholder")}
              className="ps-8 pe-8"
            />
            {search !== "" ? (
              <button
                type="button"
                onClick={() => setSearch("")}
                aria-label={t("clearSearch")}
                className="absolute end-2 top-1/2 -translate-y-1/2 rounded-sm p-0.5 text-muted-foreground hover:text-foreground focus-visible:outline-2 focus-visible:outline-ring"
              >
                <X className="size-4" aria-hidden />
              </button>
            ) : null}
          </div>
          <Select value={type} onValueChange={(value) => setType(isMealType(value) ? value : "all")}>
            <SelectTrigger className="w-44" aria-label={t("typeFilter")}>
              <SelectValue />
            </SelectTrigger>
            <SelectContent>
              <SelectItem value="all">{t("allTypes")}</SelectItem>
              {mealTypes.map((meal) => (
                <SelectItem key={meal} value={meal}>
                  <span aria-hidden>{mealSigns[meal]}</span> {t(`types.${meal}`)}
                </SelectItem>
              ))}
            </SelectContent>
          </Select>
          <Button onClick={() => setEditing({ open: true, item: null })}>
            <Plus aria-hidden />
            {t("addMenuItem")}
          </Button>
        </div>
      </header>

      {menu.isLoading ? (
        <div className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3" aria-busy>
          <p className="sr-only">{t("loading")}</p>
          {[0, 1, 2, 3, 4, 5].map((index) => (
            <Skeleton key={index} className="h-48 rounded-xl" />
          ))}
        </div>
      ) : shown.length === 0 ? (
        <div className="flex flex-col items-center gap-3 rounded-xl border border-dashed py-16 text-center">
          <UtensilsCrossed className="size-8 text-muted-foreground" aria-hidden />
          <p className="text-sm text-muted-foreground">{filtering ? t("noResults") : t("empty")}</p>
        </div>
      ) : (
        <div className="grid grid-cols-1 gap-4 md:grid-cols-2 xl:grid-cols-3">
          {shown.map((item) => (
            <MenuItemCard
              key={item._id}
              item={item}
              onEdit={() => setEditing({ open: true, item })}
              onDelete={() => setDeleting({ open: true, item })}
            />
          ))}
        </div>
      )}

      <MenuItemDialog
        open={editing.open}
        item={editing.item}
        saving={saving}
        onOpenChange={(open) => !saving && setEditing((shown) => ({ ...shown, open }))}
        onSubmit={save}
      />
      <DeleteMenuItemDialog
        open={deleting.open}
        deleting={changes.remove.isPending}
        onOpenChange={(open) => setDeleting((shown) => ({ ...shown, open }))}
        onConfirm={remove}
      />
    </div>
  );
}
