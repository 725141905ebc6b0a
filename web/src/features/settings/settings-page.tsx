"use client";

import { getSettings } from "@kelto/contract";
import { useQuery } from "@tanstack/react-query";
import { useTranslations } from "next-intl";
import { useEffect, useRef, useState } from "react";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { setPinConfig } from "@/features/pin-lock";
import { cn } from "@/lib/class-names";
import { request } from "@/lib/request";
import { PermissionsPanel } from "./permissions-panel";
import { RegionalPanel } from "./regional-panel";
import { SecurityPanel } from "./security-panel";
import { hasPinCode, type LoadedSettings } from "./settings-record";
import { ThemePanel } from "./theme-panel";

type TopTab = "permissions" | "general";
const menus = {
  permissions: ["permissions", "security"],
  general: ["regional", "theme"],
} as const;
type MenuEntry = (typeof menus)[TopTab][number];

async function loadSettings(): Promise<LoadedSettings> {
  const { response } = await request(getSettings.path, {});
  const reply = response as { payload?: { settings?: unknown }; settings?: unknown } | null;
  const settings = reply?.payload?.settings ?? reply?.settings;
  if (
    typeof settings !== "object" ||
    settings === null ||
    typeof (settings as { _id?: unknown })._id !== "string"
  ) {
    throw new Error("the reply carries no settings record");
  }
  return settings as LoadedSettings;
}

/** The school's settings on the platform, and this computer's regional and theme preferences. */
export function SettingsPage() {
  const t = useTranslations("settings");
  const [tab, setTab] = useState<TopTab>("permissions");
  const [entry, setEntry] = useState<MenuEntry>("permissions");
  const [loaded, setLoaded] = useState<LoadedSettings | null>(null);
  const [pinDialogOpen, setPinDialogOpen] = useState(false);
  // A school without a PIN is asked for one once per visit; closing the dialog ends that.
  const askedForPin = useRef(false);
  const settings = useQuery({ queryKey: ["settings", "school"], queryFn: loadSettings, retry: false });

  useEffect(() => {
    if (settings.data === undefined) return;
    setLoaded(settings.data);
    const hasPin = hasPinCode(settings.data);
    setPinConfig(hasPin, (settings.data.classroomCode ?? "").trim());
    if (!hasPin && !askedForPin.current) {
      askedForPin.current = true;
      setTab("permissions");
      setEntry("security");
      setPinDialogOpen(true);
    }
  }, [settings.data]);

  function changeTab(next: string) {
    const top = next === "general" ? "general" : "permissions";
    setTab(top);
    setEntry(menus[top][0]);
  }

  function pinSaved(record: LoadedSettings) {
    setLoaded(record);
    setPinConfig(true, record.classroomCode ?? "");
  }

  const menuLabels: Record<MenuEntry, string> = {
    permissions: t("permissions"),
    security: t("security"),
    regional: t("regionalPreferences"),
    theme: t("themeOptions"),
  };

  return (
    <div className="mx-auto grid w-full max-w-5xl gap-4 p-4">
      <Tabs value={tab} onValueChange={changeTab} className="grid gap-4">
        <TabsList className="w-fit">
          <TabsTrigger value="permissions">{t("permissions")}</TabsTrigger>
          <TabsTrigger value="general">{t("generalSettings")}</TabsTrigger>
        </TabsList>
        {(["permissions", "general"] as const).map((top) => (
          <TabsContent key={top} value={top} className="grid gap-4 md:grid-cols-[12rem_1fr]">
            <nav aria-label={t("selectMenu")} className="grid content-start gap-2">
              <p className="hidden text-xs font-medium text-muted-foreground uppercase md:block">
                {t("selectMenu")}
              </p>
              <div className="flex gap-1 md:flex-col">
                {menus[top].map((item) => (
                  <button
                    key={item}
                    type="button"
                    aria-current={entry === item ? "page" : undefined}
                    onClick={() => setEntry(item)}
                    className={cn(
                      "rounded-md px-3 py-2 text-start text-sm outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring",
                      entry === item && "bg-primary-soft font-medium text-primary",
                    )}
                  >
                    {menuLabels[item]}
                  </button>
                ))}
              </div>
            </nav>
            <div className="min-w-0">
              {entry === "permissions" && <PermissionsPanel loaded={loaded} onSaved={setLoaded} />}
              {entry === "security" && (
                <SecurityPanel
                  loaded={loaded}
                  dialogOpen={pinDialogOpen}
                  onDialogOpenChange={(open) => {
                    setPinDialogOpen(open);
                    if (!open) askedForPin.current = true;
                  }}
                  onSaved={pinSaved}
                />
              )}
              {entry === "regional" && <RegionalPanel />}
              {entry === "theme" && <ThemePanel />}
            </div>
          </TabsContent>
        ))}
      </Tabs>
    </div>
  );
}
