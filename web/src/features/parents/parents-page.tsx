"use client";

import { type ParentRow, parentalRelations } from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { AccessCardDialog, printAccessCards } from "@/components/access-card";
import { PeopleListPage, useCardPreview, usePeopleList } from "@/components/people-list";
import type { FilterChoice, FilterGroup } from "@/components/profile";
import { alert } from "@/lib/alerts";
import { loadPage } from "@/lib/request";
import { parentColumns } from "./parent-columns";
import { parentPaths } from "./parent-paths";
import { useParentRemoval } from "./parent-removal";
import { type ParentRowActions, ParentRowMenu } from "./parent-row-menu";
import { parentCardUser, parentsOperation, parentsPageBody } from "./parents-list";

const userTypes = ["staff", "teacher", "student", "parent", "school"] as const;
const known = <Word extends string>(words: readonly Word[], value: string): value is Word =>
  (words as readonly string[]).includes(value);

/** The school's parents a page at a time, with their children, cards and removal. */
export function ParentsPage() {
  const t = useTranslations("parents");
  const badges = useTranslations("badges");
  const router = useRouter();
  const [selected, setSelected] = useState<ParentRow[]>([]);
  const [issuedKeys, setIssuedKeys] = useState<ReadonlyMap<string, string>>(new Map());
  const list = usePeopleList({
    operation: parentsOperation,
    pageBody: parentsPageBody,
    rowsOf: (payload) => payload?.parents ?? [],
    filters: {} as FilterChoice,
  });
  // A card key issued since the page was read is the one the row prints.
  const current = (parent: ParentRow): ParentRow => {
    const issued = issuedKeys.get(parent._id);
    return issued === undefined ? parent : { ...parent, cardKey: issued };
  };

  const card = useCardPreview<ParentRow>({
    role: "parent",
    cardUserOf: parentCardUser,
    onCardKey: (id, key) => setIssuedKeys((keys) => new Map(keys).set(id, key)),
  });
  const removal = useParentRemoval(list.reloadAll);

  async function printCards(rows: ParentRow[]) {
    if (rows.length === 0) return;
    const printed = await printAccessCards(rows.map(current).map(parentCardUser), "parent");
    if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
  }

  const actions: ParentRowActions = {
    viewProfile: (parent) => router.push(parentPaths.profile(parent._id)),
    printCard: (parent) => card.open(current(parent)),
    linkChild: (parent) => router.push(parentPaths.profile(parent._id, "students")),
    contact: (parent) => router.push(parentPaths.inbox(parent._id)),
    remove: (parent) =>
      removal.remove(parent._id, { name: parent.name, last: parent.last, picture: parent.profilePicture }),
  };
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo(
    () =>
      parentColumns({
        texts: {
          header: (key) => t(`columns.${key}`),
          userType: (value) => (known(userTypes, value) ? t(`userTypes.${value}`) : null),
          relation: (value) => (known(parentalRelations, value) ? t(`relations.${value}`) : null),
        },
        onChildClick: (childId) => loadPage(parentPaths.student(childId)),
        menu: (parent) => <ParentRowMenu parent={parent} actions={latestActions} />,
      }),
    [t],
  );
  const filterGroups: FilterGroup[] = [
    {
      id: "relation",
      title: t("filterTitle"),
      options: parentalRelations.map((value) => ({ value, label: t(`relations.${value}`) })),
    },
  ];

  return (
    <PeopleListPage
      texts={{
        title: t("title"),
        description: t("description"),
        create: t("create"),
        searchPlaceholder: t("searchPlaceholder"),
        all: t("all"),
        filterTitle: t("filterTitle"),
      }}
      list={{ ...list, rows: list.rows.map(current) }}
      statsLength={3}
      filterGroups={filterGroups}
      columns={columns}
      getRowId={(parent) => parent._id}
      onCreate={() => router.push(parentPaths.create())}
      onRowClick={actions.viewProfile}
      bulkActions={[{ label: t("printCards"), onClick: printCards }]}
      selectedRows={selected.map(current)}
      onSelectionChange={setSelected}
    >
      <AccessCardDialog
        {...card.dialog}
        texts={{
          title: badges("accessCard"),
          scanForAccess: badges("scanForAccess"),
          generateNewCard: badges("generateNewCard"),
          printCard: badges("printCard"),
        }}
      />
      {removal.dialog}
    </PeopleListPage>
  );
}
