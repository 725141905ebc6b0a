"use client";

import type { PostPerson } from "@kelto/contract";
import { Avatar } from "@/components/ui/avatar";
import { cn } from "@/lib/class-names";

/** First and last name joined by one blank; "?" without a person. */
export function personName(person: PostPerson | null | undefined): string {
  const name = [person?.name, person?.last].filter((part) => part?.trim()).join(" ");
  return name === "" ? "?" : name;
}

function initials(person: PostPerson | null | undefined): string {
  const letters = [person?.name, person?.last].map((part) => part?.trim().charAt(0) ?? "").join("");
  return letters === "" ? "?" : letters.toUpperCase();
}

/** A person's picture, or their initials when there is none or it does not load. */
export function PersonAvatar({
  person,
  className,
}: {
  person: PostPerson | null | undefined;
  className?: string;
}) {
  return (
    <Avatar
      src={person?.profilePicture ?? null}
      alt={personName(person)}
      fallback={initials(person)}
      className={cn("size-9", className)}
    />
  );
}
