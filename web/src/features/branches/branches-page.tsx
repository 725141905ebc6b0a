"use client";

import { type BranchRow, branchTypeFilters, getBranches } from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { AddOrCreateDialog, ContactCell, type ListColumn, listColumns, NameCell } from "@/components/list";
import { PeopleListPage, usePeopleList } from "@/components/people-list";
import type { FilterChoice, FilterGroup } from "@/components/profile";
import { branchPaths } from "./branch-paths";
import { useBranchRemoval } from "./branch-removal";
import { type BranchRowActions, BranchRowMenu } from "./branch-row-menu";
import { schoolTypeKey } from "./branch-types";
import { branchesPageBody } from "./branches-list";
import { ChangePinDialog } from "./change-pin-dialog";

const column = listColumns<BranchRow>();

/** The schools this account created and manages, with their PINs and removal. */
export function BranchesPage() {
  const t = useTranslations("schools");
  const router = useRouter();
  const [adding, setAdding] = useState(false);
  const [pinFor, setPinFor] = useState<{ open: boolean; branchId: string | null }>({
    open: false,
    branchId: null,
  });
  const list = usePeopleList({
    operation: getBranches,
    pageBody: branchesPageBody,
    rowsOf: (payload) => payload?.branches ?? [],
    filters: {} as FilterChoice,
  });
  const removal = useBranchRemoval(list.reloadAll);

  const actions: BranchRowActions = {
    viewProfile: (branch) => router.push(branchPaths.profile(branch._id)),
    changePin: (branch) => setPinFor({ open: true, branchId: branch._id }),
    remove: (branch) => removal.remove(branch._id, { name: branch.name, picture: branch.profilePicture }),
  };
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo<ListColumn<BranchRow>[]>(() => {
    const typeLabel = (type: string | null | undefined) => {
      const key = type ? schoolTypeKey(type) : null;
      return key === null ? "—" : t(key);
    };
    return [
      column.display({
        id: "fullName",
        header: t("columns.name"),
        cell: ({ row: { original: branch } }) => (
          <NameCell name={branch.name} last="" username={branch.username} picture={branch.profilePicture} />
        ),
      }),
      column.display({
        id: "contact",
        header: t("columns.contact"),
        cell: ({ row: { original: branch } }) => (
          <ContactCell email={branch.email} phone={branch.phoneNumber} />
        ),
      }),
      column.display({
        id: "userType",
        header: t("columns.userType"),
        cell: ({ row: { original: branch } }) => (branch.userType === "school" ? t("userTypes.school") : "—"),
      }),
      column.display({
        id: "schoolType",
        header: t("columns.schoolType"),
        cell: ({ row: { original: branch } }) => typeLabel(branch.schoolType),
      }),
      column.display({
        id: "actions",
        header: () => <span className="sr-only">{t("columns.actions")}</span>,
        cell: ({ row: { original: branch } }) => (
          <div className="text-end">
            <BranchRowMenu branch={branch} actions={latestActions} />
          </div>
        ),
      }),
    ];
  }, [t]);
  const filterGroups: FilterGroup[] = [
    {
      id: "schoolType",
      title: t("filterTitle"),
      options: branchTypeFilters.map((value) => ({ value, label: t(value) })),
    },
  ];

  return (
    <PeopleListPage<BranchRow>
      texts={{
        title: t("title"),
        description: t("description"),
        create: t("create"),
        searchPlaceholder: t("searchPlaceholder"),
        all: t("all"),
        filterTitle: t("filterTitle"),
      }}
      list={list}
      statsLength={4}
      filterGroups={filterGroups}
      columns={columns}
      getRowId={(branch) => branch._id}
      onCreate={() => setAdding(true)}
      onRowClick={actions.viewProfile}
    >
      <AddOrCreateDialog
        open={adding}
        onOpenChange={setAdding}
        title={t("addBranch.title")}
        description={t("addBranch.description")}
        addLabel={t("addBranch.add")}
        createLabel={t("addBranch.create")}
        onAdd={() => setAdding(false)}
        onCreate={() => router.push(branchPaths.create())}
      />
      <ChangePinDialog
        branchId={pinFor.branchId}
        open={pinFor.open}
        onOpenChange={(open) => setPinFor((held) => ({ ...held, open }))}
      />
      {removal.dialog}
    </PeopleListPage>
  );
}
