import type { CalendarEvent } from "@kelto/contract";

/** The chosen items per section; an empty section lets every event through. */
export type EventFilters = {
  classrooms: readonly string[];
  people: readonly string[];
  types: readonly string[];
  subTypes: readonly string[];
};

export const noFilters: EventFilters = { classrooms: [], people: [], types: [], subTypes: [] };

export const filterCount = (filters: EventFilters) =>
  filters.classrooms.length + filters.people.length + filters.types.length + filters.subTypes.length;

const personKeys = new Set(["teacher", "owner", "createdBy", "updatedBy", "student"]);
const nameFields = ["fullName", "name", "last", "firstName", "lastName", "username", "email"] as const;
const searchDepth = 5;

type Person = { _id: string; name: string };

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const textOf = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The longest of the ways a person record may be named. */
function personName(record: Record<string, unknown>): string {
  const candidates = [
    [textOf(record.name), textOf(record.last)].filter(Boolean).join(" "),
    [textOf(record.firstName), textOf(record.lastName)].filter(Boolean).join(" "),
    textOf(record.fullName),
    textOf(record.username),
    textOf(record.email),
  ];
  return candidates.reduce(
    (longest, candidate) => (candidate.length > longest.length ? candidate : longest),
    "",
  );
}

function asPerson(value: unknown): Person | null {
  if (!isRecord(value) || typeof value._id !== "string" || value._id === "") return null;
  if (!nameFields.some((field) => textOf(value[field]) !== "")) return null;
  return { _id: value._id, name: personName(value) };
}

/** Everyone an event mentions as teacher, owner, creator, editor or student, up to five levels down. */
export function peopleOf(event: CalendarEvent): Person[] {
  const found = new Map<string, Person>();
  const visit = (value: unknown, depth: number) => {
    if (depth > searchDepth) return;
    if (Array.isArray(value)) {
      for (const item of value) visit(item, depth + 1);
      return;
    }
    if (!isRecord(value)) return;
    for (const [key, child] of Object.entries(value)) {
      if (personKeys.has(key)) {
        const person = asPerson(child);
        if (person && (found.get(person._id)?.name.length ?? -1) < person.name.length)
          found.set(person._id, person);
      }
      visit(child, depth + 1);
    }
  };
  visit(event, 1);
  return [...found.values()];
}

/** A canteen meal counts as one type, whichever way it is spelt. */
export const filterType = (type: string) => (type === "cantine" ? "canteen" : type);

function matchesSearch(event: CalendarEvent, term: string): boolean {
  if (term === "") return true;
  return [event.description, event.title, event.subject, event.classroom?.title].some(
    (text) => typeof text === "string" && text.toLowerCase().includes(term),
  );
}

/** The events that the search and the chosen filters let through, in their order. */
export function filterEvents(
  events: readonly CalendarEvent[],
  search: string,
  filters: EventFilters,
): CalendarEvent[] {
  const term = search.trim().toLowerCase();
  const classrooms = new Set(filters.classrooms);
  const people = new Set(filters.people);
  const types = new Set(filters.types);
  const subTypes = new Set(filters.subTypes);
  return events.filter((event) => {
    if (!matchesSearch(event, term)) return false;
    const classroomId = event.classroom?._id;
    if (classrooms.size > 0 && classroomId && !classrooms.has(classroomId)) return false;
    if (people.size > 0 && !peopleOf(event).some((person) => people.has(person._id))) return false;
    if (types.size > 0 && !types.has(filterType(event.type))) return false;
    const subType = event.subType?.trim();
    if (subTypes.size > 0 && subType && !subTypes.has(subType)) return false;
    return true;
  });
}

export type FilterItem = { id: string; label: string };

/** The items each section offers, from the loaded events; types and sub-types keep their words as ids. */
export function filterItems(events: readonly CalendarEvent[]) {
  const classrooms = new Map<string, string>();
  const people = new Map<string, string>();
  const types = new Set<string>();
  const subTypes = new Set<string>();
  for (const event of events) {
    const classroom = event.classroom;
    if (classroom?._id && !classrooms.has(classroom._id)) {
      const name = textOf(classroom.title) || textOf((classroom as { name?: unknown }).name) || classroom._id;
      classrooms.set(classroom._id, name);
    }
    for (const person of peopleOf(event)) {
      if ((people.get(person._id)?.length ?? -1) < person.name.length) people.set(person._id, person.name);
    }
    types.add(filterType(event.type));
    const subType = event.subType?.trim();
    if (subType) subTypes.add(subType);
  }
  const sorted = (entries: Map<string, string>): FilterItem[] =>
    [...entries].map(([id, label]) => ({ id, label })).sort((a, b) => a.label.localeCompare(b.label));
  return {
    classrooms: sorted(classrooms),
    people: sorted(people),
    types: [...types],
    subTypes: [...subTypes],
  };
}
