"use client";

import type { ScannedStudent } from "@kelto/contract";
import { Avatar } from "@/components/ui/avatar";

export function fullName(person: { name?: string; last?: string }): string {
  return [person.name, person.last].filter((part) => part !== undefined && part !== "").join(" ");
}

/** The scanned student: picture (or initial), full name and username. */
export function StudentCard({ student }: { student: ScannedStudent }) {
  const name = fullName(student);
  return (
    <div className="flex items-center gap-3 rounded-lg border bg-muted/40 p-3" data-testid="student-card">
      <Avatar className="size-11" src={student.profilePicture} alt={name} fallback={name.charAt(0) || "S"} />
      <div className="min-w-0">
        <p className="truncate font-semibold">{name}</p>
        <p className="truncate text-sm text-muted-foreground">
          <bdi>{student.username}</bdi>
        </p>
      </div>
    </div>
  );
}
