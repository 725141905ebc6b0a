"use client";

import { Megaphone } from "lucide-react";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { type ReactNode, useMemo, useRef, useState } from "react";
import { subjectFields } from "@/components/class-form";
import {
  type ActiveFilter,
  ActiveFiltersBar,
  CursorPaginator,
  type ListColumn,
  ListPageHeader,
  type ListSegment,
  ListTable,
} from "@/components/list";
import { type FilterChoice, FilterDialog, type FilterGroup } from "@/components/profile";
import { Button } from "@/components/ui/button";
import { PostEditorDialog } from "@/features/class-posts";
import { useSchoolConfig } from "@/lib/school-config";
import { type ClassColumnTexts, classroomColumns, groupColumns } from "./class-columns";
import type { UnitKind } from "./class-form";
import {
  type ClassListFilters,
  type ClassStatus,
  classStatuses,
  specializationChoices,
  yearChoices,
} from "./class-list-query";
import { classPaths } from "./class-paths";
import { useClassRemoval } from "./class-removal";
import { type ClassRowActions, ClassRowMenu } from "./class-row-menu";
import { type ClassRow, useClassesList } from "./use-classes-list";
import { allMajors, chargeModes, isKnown, levels, yearKey } from "./vocabulary";

const filterNames = ["level", "academicYear", "specialization"] as const;

interface FrameProps {
  /** Opens the post editor for all of the school's classrooms. */
  onSharePost: () => void;
}

/** The school's classrooms or groups, by what its type works with. */
export function ClassesPage() {
  const { config, isResolved } = useSchoolConfig();
  const [sharing, setSharing] = useState(false);
  const frame: FrameProps = { onSharePost: () => setSharing(true) };
  return (
    <>
      {/* Nothing is asked before the structure is known. */}
      {isResolved ? (
        <ClassesList {...frame} kind={config.structure === "grouped" ? "group" : "classroom"} />
      ) : (
        <ClassesFrame {...frame} />
      )}
      <PostEditorDialog
        open={sharing}
        onOpenChange={setSharing}
        classroomId="all"
        post={null}
        onSuccess={() => setSharing(false)}
      />
    </>
  );
}

function ClassesFrame({ onSharePost, children }: FrameProps & { children?: ReactNode }) {
  const t = useTranslations("classes");
  const router = useRouter();
  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <ListPageHeader
        title={t("title")}
        description={t("description")}
        createLabel={t("create")}
        onCreate={() => router.push(classPaths.create())}
      >
        <Button variant="outline" onClick={onSharePost}>
          <Megaphone aria-hidden />
          {t("sharePost")}
        </Button>
      </ListPageHeader>
      {children}
    </div>
  );
}

function ClassesList({ kind, ...props }: FrameProps & { kind: UnitKind }) {
  const t = useTranslations("classes");
  const locale = useLocale();
  const router = useRouter();
  const list = useClassesList(kind);
  const [filterOpen, setFilterOpen] = useState(false);
  const restart = () => list.setFilters(list.filters);
  const removal = useClassRemoval(kind, restart);
  const label = (key: string) => t(key as never);
  const type = kind === "group" ? "group" : "classroom";

  const actions: ClassRowActions = {
    viewDetails: (row) => router.push(classPaths.details(row._id, type)),
    duplicate: (row) => router.push(classPaths.duplicate(row._id)),
    edit: (row) => router.push(classPaths.edit(row._id)),
    addStudent: (row) => router.push(classPaths.addStudent(row._id)),
    remove: removal.remove,
  };
  // The columns are built once per locale; their menus reach this render's actions.
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo(() => {
    const texts: ClassColumnTexts = {
      header: (key) => t(`columns.${key}`),
      mode: (mode) => (isKnown(chargeModes, mode) ? t(`modes.${mode}`) : undefined),
      noUpcomingSession: t("noUpcomingSession"),
      value: (stored) =>
        isKnown(levels, stored) || isKnown(subjectFields, stored) || isKnown(allMajors, stored)
          ? t(stored)
          : stored,
    };
    const menu = (row: ClassRow) => <ClassRowMenu row={row} actions={latestActions} />;
    // A list shows one kind of row; each kind's columns read its own fields.
    return (
      kind === "group"
        ? groupColumns({ texts, menu })
        : classroomColumns({
            locale,
            now: Date.now,
            texts,
            menu,
            onTeacher: (teacherId) => router.push(classPaths.teacher(teacherId)),
          })
    ) as ListColumn<ClassRow>[];
  }, [kind, locale, t, router]);

  const filters = list.filters;
  const valueLabel = (name: (typeof filterNames)[number], value: string) =>
    name === "academicYear" ? label(yearKey(value)) : label(value);
  const activeFilters: ActiveFilter[] = filterNames.flatMap((name) =>
    filters[name].map((value) => ({ type: name, value })),
  );
  const filterGroups = (working: FilterChoice): FilterGroup[] => {
    const options = (name: (typeof filterNames)[number], values: readonly string[]) =>
      values.map((value) => ({ value, label: valueLabel(name, value) }));
    const specializations = specializationChoices(working.academicYear ?? []);
    const groups: FilterGroup[] = [
      { id: "level", title: t("filter.level"), options: options("level", levels) },
      {
        id: "academicYear",
        title: t("filter.academicYear"),
        options: options("academicYear", yearChoices(working.level ?? [])),
      },
    ];
    if (specializations.length > 0 || (working.specialization?.length ?? 0) > 0) {
      groups.push({
        id: "specialization",
        title: t("filter.specialization"),
        options: options("specialization", specializations),
      });
    }
    return groups;
  };
  const segments: ListSegment[] = [
    { value: "notArchived", label: t("segments.active") },
    { value: "all", label: t("segments.all") },
    { value: "archived", label: t("segments.archived") },
  ];

  return (
    <ClassesFrame {...props}>
      <ActiveFiltersBar
        filters={activeFilters}
        translate={(filter) => valueLabel(filter.type as (typeof filterNames)[number], filter.value)}
        onRemove={(name, value) =>
          list.setFilters({
            ...filters,
            [name]: filters[name as (typeof filterNames)[number]].filter((item) => item !== value),
          })
        }
        onClearAll={() => list.setFilters({ ...filters, level: [], academicYear: [], specialization: [] })}
      />
      <ListTable<ClassRow>
        rows={list.rows}
        columns={columns}
        getRowId={(row) => row._id}
        segments={segments}
        defaultSegment="all"
        onSegmentChange={(segment) => {
          const status = classStatuses.find((value) => value === segment) as ClassStatus | undefined;
          if (status !== undefined) list.setFilters({ ...filters, status });
        }}
        searchPlaceholder={kind === "group" ? t("searchGroups") : t("searchClasses")}
        searchShortcut="K"
        onSearchChange={list.setSearch}
        filterCount={activeFilters.length}
        onFilterClick={() => setFilterOpen(true)}
        showSort={false}
        showSelectColumn={false}
        showRefresh
        onRefresh={() => list.goToPage(1)}
        onRowClick={actions.viewDetails}
        loading={list.status === "loading"}
        error={list.status === "error" && list.rows.length === 0 ? list.error : undefined}
      />
      <CursorPaginator
        pageSize={list.pageSize}
        done={list.done}
        currentPage={list.currentPage}
        discovered={list.discovered}
        onPageChange={list.goToPage}
        onPageSizeChange={list.setPageSize}
      />
      <FilterDialog
        open={filterOpen}
        onOpenChange={setFilterOpen}
        title={t("filter.title")}
        layout="tabs"
        groups={filterGroups}
        selected={{
          level: filters.level,
          academicYear: filters.academicYear,
          specialization: filters.specialization,
        }}
        onApply={(choice) =>
          list.setFilters({
            status: filters.status,
            level: choice.level ?? [],
            academicYear: choice.academicYear ?? [],
            specialization: choice.specialization ?? [],
          } satisfies ClassListFilters)
        }
      />
      {removal.dialog}
    </ClassesFrame>
  );
}
