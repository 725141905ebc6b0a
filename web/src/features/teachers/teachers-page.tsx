"use client";

import { type TeacherRow, teacherPaymentStatuses, teacherSalaryFilters } from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { AccessCardDialog, printAccessCards } from "@/components/access-card";
import {
  type ActiveFilter,
  ActiveFiltersBar,
  AddOrCreateDialog,
  CursorPaginator,
  ListPageHeader,
  ListTable,
  StatsRow,
} from "@/components/list";
import { useCardPreview } from "@/components/people-list";
import { FilterDialog } from "@/components/profile";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { AddTeacherDialog } from "./add-teacher-dialog";
import { isKnownSalaryType } from "./salary-text";
import { cardUserOf } from "./teacher-card";
import { teacherColumns } from "./teacher-columns";
import { teacherPaths } from "./teacher-paths";
import { useTeacherRemoval } from "./teacher-removal";
import { type TeacherRowActions, TeacherRowMenu } from "./teacher-row-menu";
import { type TeacherFilters, useTeachersList } from "./use-teachers-list";

/** The dialog's choice as the list's filters; a value the list does not know is dropped. */
export function filtersOf(choice: Record<string, string[]>): TeacherFilters {
  return {
    paymentStatus: teacherPaymentStatuses.filter((value) => choice.paymentStatus?.includes(value)),
    salaryType: teacherSalaryFilters.filter((value) => choice.salaryType?.includes(value)),
  };
}

/** The school's teachers a page at a time, with how each is paid and what can be done for them. */
export function TeachersPage() {
  const t = useTranslations("teachers");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const router = useRouter();
  const list = useTeachersList();
  const [selected, setSelected] = useState<TeacherRow[]>([]);
  const [filterOpen, setFilterOpen] = useState(false);
  const [choiceOpen, setChoiceOpen] = useState(false);
  const [addOpen, setAddOpen] = useState(false);
  const card = useCardPreview<TeacherRow>({
    role: "teacher",
    cardUserOf: (teacher) => cardUserOf(teacher, teacher.cardKey),
    onCardKey: list.issueCardKey,
  });

  const reload = () => {
    list.setSearch(list.search);
    list.reloadStatistics();
  };
  const removal = useTeacherRemoval(reload);

  async function printCards(rows: TeacherRow[]) {
    const users = rows.map(list.current).map((teacher) => cardUserOf(teacher, teacher.cardKey));
    const printed = await printAccessCards(users, "teacher");
    if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
  }

  const actions: TeacherRowActions = {
    viewProfile: (teacher) => router.push(teacherPaths.profile(teacher._id)),
    previewCard: (teacher) => card.open(list.current(teacher)),
    createPayment: (teacher) => router.push(teacherPaths.payment(teacher._id)),
    contact: (teacher) => router.push(teacherPaths.inbox(teacher._id)),
    remove: removal.remove,
    fire: removal.fire,
  };
  // The columns are built once per locale; their menus reach this render's actions.
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo(
    () =>
      teacherColumns({
        locale,
        texts: {
          header: (key) => t(`columns.${key}`),
          salaryType: (type) => (isKnownSalaryType(type) ? t(`salaryTypes.${type}`) : undefined),
          currency: general("da"),
          session: t("units.session"),
          hour: t("units.hour"),
        },
        menu: (teacher) => <TeacherRowMenu teacher={teacher} actions={latestActions} />,
      }),
    [locale, t, general],
  );

  const filters = list.filters;
  const activeFilters: ActiveFilter[] = [
    ...filters.paymentStatus.map((value) => ({ type: "paymentStatus", value })),
    ...filters.salaryType.map((value) => ({ type: "salaryType", value })),
  ];
  const without = (type: string, value: string): TeacherFilters => ({
    paymentStatus: filters.paymentStatus.filter((item) => type !== "paymentStatus" || item !== value),
    salaryType: filters.salaryType.filter((item) => type !== "salaryType" || item !== value),
  });

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <ListPageHeader
        title={t("title")}
        description={t("description")}
        createLabel={t("create")}
        onCreate={() => setChoiceOpen(true)}
      />
      <StatsRow items={list.stats} pending={list.statsPending} defaultLength={3} />
      <ActiveFiltersBar
        filters={activeFilters}
        translate={(filter) =>
          filter.type === "paymentStatus"
            ? t(`paymentStatuses.${filter.value as TeacherFilters["paymentStatus"][number]}`)
            : t(`salaryFilters.${filter.value as TeacherFilters["salaryType"][number]}`)
        }
        onRemove={(type, value) => list.setFilters(without(type, value))}
        onClearAll={() => list.setFilters({ paymentStatus: [], salaryType: [] })}
      />
      <ListTable
        rows={list.rows}
        columns={columns}
        getRowId={(teacher) => teacher._id}
        segments={[{ value: "all", label: t("segments.all") }]}
        searchPlaceholder={t("searchPlaceholder")}
        searchShortcut="K"
        onSearchChange={list.setSearch}
        filterCount={activeFilters.length}
        onFilterClick={() => setFilterOpen(true)}
        showSort={false}
        showRefresh
        onRefresh={reload}
        onRowClick={actions.viewProfile}
        loading={list.status === "loading"}
        error={list.status === "error" && list.rows.length === 0 ? list.error : undefined}
        selectedRows={selected.map(list.current)}
        onSelectionChange={setSelected}
        bulkActions={[{ label: t("printCards"), onClick: printCards }]}
      />
      <CursorPaginator
        pageSize={list.pageSize}
        total={list.total}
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
        groups={[
          {
            id: "paymentStatus",
            title: t("filter.paymentStatus"),
            options: teacherPaymentStatuses.map((value) => ({ value, label: t(`paymentStatuses.${value}`) })),
          },
          {
            id: "salaryType",
            title: t("filter.salaryType"),
            options: teacherSalaryFilters.map((value) => ({ value, label: t(`salaryFilters.${value}`) })),
          },
        ]}
        selected={{ paymentStatus: filters.paymentStatus, salaryType: filters.salaryType }}
        onApply={(choice) => list.setFilters(filtersOf(choice))}
      />
      <AddOrCreateDialog
        open={choiceOpen}
        onOpenChange={setChoiceOpen}
        title={t("addOrCreate.title")}
        description={t("addOrCreate.description")}
        addLabel={t("addOrCreate.add")}
        createLabel={t("addOrCreate.create")}
        onAdd={() => setAddOpen(true)}
        onCreate={() => router.push(teacherPaths.create())}
      />
      <AddTeacherDialog open={addOpen} onOpenChange={setAddOpen} onAdded={reload} />
      <AccessCardDialog
        {...card.dialog}
        texts={{
          title: t("card.accessCard"),
          scanForAccess: t("card.scanForAccess"),
          generateNewCard: t("card.generateNewCard"),
          printCard: t("card.printCard"),
        }}
      />
      {removal.dialogs}
    </div>
  );
}
