"use client";

import { Building, UserRound } from "lucide-react";
import { Avatar } from "@/components/ui/avatar";
import { cn } from "@/lib/class-names";

/** An account's picture; without one, a building for a school and a person for anyone else. */
export function AccountAvatar({
  picture,
  name,
  isSchool,
  className,
}: {
  picture: string | undefined;
  name: string;
  isSchool: boolean;
  className?: string;
}) {
  const Placeholder = isSchool ? Building : UserRound;
  return (
    <Avatar
      src={picture}
      alt={name}
      className={cn("rounded-md", className)}
      fallback={<Placeholder className="size-4" aria-hidden />}
    />
  );
}
