"use client";

import type { ClassroomUnit, GroupUnit } from "@kelto/contract";
import { ArrowLeft } from "lucide-react";
import { useRouter, useSearchParams } from "next/navigation";
import { useTranslations } from "next-intl";
import { type ReactNode, useEffect, useState } from "react";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { ClassAttendanceTab } from "@/features/class-attendance";
import { ClassMarksTab } from "@/features/class-marks";
import { ClassHomeworksTab, ClassPostsTab } from "@/features/class-posts";
import type { ClassTabProps, UnitKind } from "@/lib/class-unit";
import { ClassStudentsTab } from "./class-students-tab";
import { type ClassTab, chosenTab, offeredTabs, unitKindOf } from "./class-tabs";
import { GeneralInfoTab } from "./general-info-tab";
import { SubjectsTab } from "./subjects-tab";
import type { ClassUnit } from "./unit-facts";
import { useClassUnit } from "./use-class-unit";

const isGroupedOf = (unit: ClassUnit, kind: UnitKind) =>
  kind === "classroom" ? ((unit as ClassroomUnit).isGrouped ?? null) : null;

/** One classroom or group under its tabs; the tab chosen is kept in the address. */
export function ClassDetailPage() {
  const t = useTranslations("classDetail");
  const router = useRouter();
  const params = useSearchParams();
  const id = params.get("_id");
  const kind = unitKindOf(params.get("type"));
  const state = useClassUnit(id, kind);
  const unit = state.status === "ready" ? state.unit : undefined;
  const offered = offeredTabs(kind, unit === undefined ? undefined : { isGrouped: isGroupedOf(unit, kind) });
  // The chosen tab shows at once; the address follows it, and a later change of the address wins.
  const asked = params.get("tab");
  const [picked, setPicked] = useState(asked);
  useEffect(() => setPicked(asked), [asked]);
  const tab = chosenTab(picked, offered);

  function choose(next: string) {
    setPicked(next);
    const query = new URLSearchParams(window.location.search);
    query.set("tab", next);
    // Switching tabs is not a step back in history. The router would fetch the page's data again
    // for a new query, which a static export has not; the history call only changes the address.
    window.history.replaceState(window.history.state, "", `${window.location.pathname}?${query.toString()}`);
  }

  const title = state.status === "loading" ? t("loading") : unit?.title || t("classDetail");

  let content: ReactNode;
  if (tab === "general") {
    content = <GeneralInfoTab state={state} kind={kind} />;
  } else if (state.status === "loading") {
    content = (
      <div className="flex justify-center py-12">
        <Spinner className="size-6" label={t("loading")} />
      </div>
    );
  } else if (unit === undefined) {
    content = <p className="py-12 text-center text-sm text-muted-foreground">{t("unitFailed")}</p>;
  } else {
    const props: ClassTabProps = {
      unitId: unit._id,
      kind,
      unit: {
        _id: unit._id,
        title: unit.title,
        semestersNumber: kind === "group" ? ((unit as GroupUnit).semestersNumber ?? null) : null,
        isGrouped: isGroupedOf(unit, kind),
      },
    };
    const tabs: Record<Exclude<ClassTab, "general">, () => ReactNode> = {
      posts: () => <ClassPostsTab {...props} />,
      homeworks: () => <ClassHomeworksTab {...props} />,
      marks: () => <ClassMarksTab {...props} />,
      attendance: () => <ClassAttendanceTab {...props} />,
      subjects: () => <SubjectsTab key={unit._id} groupId={unit._id} />,
      students: () => (
        <ClassStudentsTab key={unit._id} unit={{ _id: unit._id, kind, title: unit.title, mode: unit.mode }} />
      ),
    };
    content = tabs[tab]();
  }

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <header className="flex flex-wrap items-start justify-between gap-3">
        <div className="min-w-0">
          <h1 className="truncate text-xl font-semibold">{title}</h1>
          <p className="text-sm text-muted-foreground">
            {t(kind === "group" ? "groupDescription" : "classroomDescription")}
          </p>
        </div>
        <Button variant="outline" size="sm" onClick={() => router.back()}>
          <ArrowLeft className="rtl:rotate-180" aria-hidden />
          {t("back")}
        </Button>
      </header>
      <Tabs value={tab} onValueChange={choose}>
        <TabsList className="max-w-full justify-start overflow-x-auto">
          {offered.map((value) => (
            <TabsTrigger key={value} value={value}>
              {t(`tabs.${value}`)}
            </TabsTrigger>
          ))}
        </TabsList>
        <TabsContent value={tab} className="mt-4">
          {content}
        </TabsContent>
      </Tabs>
    </div>
  );
}
