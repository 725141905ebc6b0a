/** Which kind of teaching unit a class page shows: a classroom, or a group of a grouped school. */
export type UnitKind = "classroom" | "group";

/**
 * What the class page hands each of its tabs: the unit as read for the page. The tabs read the rest
 * of what they show themselves.
 */
export type ClassTabProps = {
  unitId: string;
  kind: UnitKind;
  unit: {
    _id: string;
    title?: string | null;
    /** A group's number of semesters; absent for a classroom. */
    semestersNumber?: number | null;
    semesters?: readonly unknown[] | null;
    /** A classroom that belongs to a group: its students are managed by the group. */
    isGrouped?: boolean | null;
  };
};
