"use client";

import type { ParentRow } from "@kelto/contract";
import { ChipList, ContactCell, type ListColumn, listColumns, NameCell } from "@/components/list";

const column = listColumns<ParentRow>();

export interface ParentColumnTexts {
  header(key: "name" | "contact" | "userType" | "children" | "relation" | "actions"): string;
  /** The word of a user type or relation, or null when the list does not know it. */
  userType(value: string): string | null;
  relation(value: string): string | null;
}

/** The parents table: who they are, how to reach them, their children and how they are related. */
export function parentColumns({
  texts,
  onChildClick,
  menu,
}: {
  texts: ParentColumnTexts;
  onChildClick: (childId: string) => void;
  menu: (parent: ParentRow) => React.ReactNode;
}): ListColumn<ParentRow>[] {
  return [
    column.display({
      id: "fullName",
      header: texts.header("name"),
      cell: ({ row: { original: parent } }) => (
        <NameCell
          name={parent.name}
          last={parent.last}
          username={parent.username}
          picture={parent.profilePicture}
        />
      ),
    }),
    column.display({
      id: "contact",
      header: texts.header("contact"),
      cell: ({ row: { original: parent } }) => (
        <ContactCell email={parent.email} phone={parent.phoneNumber} />
      ),
    }),
    column.display({
      id: "userType",
      header: texts.header("userType"),
      cell: ({ row: { original: parent } }) =>
        (parent.userType ? texts.userType(parent.userType) : null) ?? "—",
    }),
    column.display({
      id: "children",
      header: texts.header("children"),
      cell: ({ row: { original: parent } }) => (
        <ChipList
          items={parent.students ?? []}
          labelOf={(child) => `${child.name} ${child.last}`}
          onChipClick={(child) => onChildClick(child._id)}
        />
      ),
    }),
    column.display({
      id: "relation",
      header: texts.header("relation"),
      cell: ({ row: { original: parent } }) =>
        (parent.parentalRelation ? texts.relation(parent.parentalRelation) : null) ?? "—",
    }),
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row: { original: parent } }) => <div className="text-end">{menu(parent)}</div>,
    }),
  ];
}
