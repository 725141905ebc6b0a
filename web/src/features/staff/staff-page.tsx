"use client";

import {
  getSchoolStaffs,
  type StaffRow,
  staffPaymentStatuses,
  staffRoles,
  staffSalaryTypes,
} from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useRef } from "react";
import { useAccountDeletion } from "@/components/list";
import { PeopleListPage, usePeopleList } from "@/components/people-list";
import type { FilterChoice, FilterGroup } from "@/components/profile";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { staffColumns } from "./staff-columns";
import { staffPageBody } from "./staff-list";
import { staffPaths } from "./staff-paths";
import { type StaffRowActions, StaffRowMenu } from "./staff-row-menu";

const userTypes = ["staff", "teacher", "student", "parent", "school"] as const;
const known = <Word extends string>(words: readonly Word[], value: string): value is Word =>
  (words as readonly string[]).includes(value);

/** The school's staff a page at a time, with their pay this period and their removal. */
export function StaffPage() {
  const t = useTranslations("staff");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const router = useRouter();
  const list = usePeopleList({
    operation: getSchoolStaffs,
    pageBody: staffPageBody,
    rowsOf: (payload) => payload?.staffs ?? [],
    filters: {} as FilterChoice,
  });
  const deletion = useAccountDeletion(list.reloadAll, {
    title: t("deleteStaff"),
    description: t("deleteDescription"),
    confirm: t("delete"),
  });

  const actions: StaffRowActions = {
    viewProfile: (member) => router.push(staffPaths.profile(member._id)),
    createPayment: (member) => router.push(staffPaths.payment(member._id)),
    remove: (member) =>
      deletion.open(
        { targetType: "staff", targetStaffId: member._id },
        { name: member.name, last: member.last, picture: member.profilePicture },
      ),
  };
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo(
    () =>
      staffColumns({
        texts: {
          header: (key) => t(`columns.${key}`),
          userType: (value) => (known(userTypes, value) ? t(`userTypes.${value}`) : null),
          role: (value) => (known(staffRoles, value) ? t(value) : value),
          status: (value) => t(`paymentStatuses.${value}`),
          currency: general("da"),
          locale,
        },
        menu: (member) => <StaffRowMenu member={member} actions={latestActions} />,
      }),
    [t, general, locale],
  );
  const filterGroups: FilterGroup[] = [
    {
      id: "paymentStatus",
      title: t("filters.paymentStatus"),
      options: staffPaymentStatuses.map((value) => ({ value, label: t(`paymentStatuses.${value}`) })),
    },
    {
      id: "salaryType",
      title: t("filters.salaryType"),
      options: staffSalaryTypes.map((value) => ({ value, label: t(`salaryTypes.${value}`) })),
    },
    {
      id: "role",
      title: t("filters.role"),
      options: staffRoles.map((value) => ({ value, label: t(value) })),
    },
  ];

  return (
    <PeopleListPage<StaffRow>
      texts={{
        title: t("title"),
        description: t("description"),
        create: t("create"),
        searchPlaceholder: t("searchPlaceholder"),
        all: t("all"),
        filterTitle: t("filters.title"),
      }}
      list={list}
      statsLength={6}
      filterGroups={filterGroups}
      filterLayout="tabs"
      columns={columns}
      getRowId={(member) => member._id}
      onCreate={() => router.push(staffPaths.create())}
      onRowClick={actions.viewProfile}
    >
      {deletion.dialog}
    </PeopleListPage>
  );
}
