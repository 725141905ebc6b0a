"use client";

/**
 * The frame of every profile page: a side menu of tabs (a scrolling row on narrow screens), the
 * heading of the chosen tab, and the tab itself, or a skeleton while the record loads and the error
 * state when it cannot be had.
 *
 * Props:
 * - `state`: "loading" | "error" | "ready" (see `useProfileRecord`).
 * - `tabs`, `tab`, `onTabChange`: the offered tabs in order, the chosen one and how to choose.
 * - `menuTitle`, `menuDescription`: the side menu's heading ("Personnel" ...).
 * - `heading`, `description`: the heading of the chosen tab.
 * - `header`: optional, shown above the tab when ready (see `ProfileHeader`).
 * - `errorTitle`, `errorDescription`: the error state's texts; "Failed to load data" and
 *   "Something went wrong. Please try again later." by default.
 * - `children`: the chosen tab, rendered only when ready.
 */

import { TriangleAlert } from "lucide-react";
import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import { cn } from "@/lib/class-names";
import type { ProfileState } from "./use-profile-record";

export interface ProfileTab<Tab extends string = string> {
  value: Tab;
  label: string;
  icon?: ReactNode;
}

export interface ProfileFrameProps<Tab extends string> {
  state: ProfileState;
  tabs: readonly ProfileTab<Tab>[];
  tab: Tab;
  onTabChange: (tab: Tab) => void;
  menuTitle: string;
  menuDescription: string;
  heading: string;
  description: string;
  header?: ReactNode;
  errorTitle?: string;
  errorDescription?: string;
  children?: ReactNode;
}

export function ProfileFrame<Tab extends string>({
  state,
  tabs,
  tab,
  onTabChange,
  menuTitle,
  menuDescription,
  heading,
  description,
  header,
  errorTitle,
  errorDescription,
  children,
}: ProfileFrameProps<Tab>) {
  return (
    <div className="flex flex-col gap-5 p-4 md:flex-row md:p-6">
      <nav aria-label={menuTitle} className="shrink-0 md:w-60">
        <div className="mb-3 hidden md:block">
          <h2 className="text-sm font-semibold">{menuTitle}</h2>
          <p className="text-xs text-muted-foreground">{menuDescription}</p>
        </div>
        <ul className="-mx-1 flex gap-1 overflow-x-auto px-1 pb-1 md:flex-col md:overflow-visible md:pb-0">
          {tabs.map((item) => (
            <li key={item.value} className="shrink-0">
              <button
                type="button"
                aria-current={item.value === tab ? "page" : undefined}
                onClick={() => onTabChange(item.value)}
                className={cn(
                  "flex w-full items-center gap-2 rounded-md px-3 py-2 text-start text-sm whitespace-nowrap transition-colors",
                  "hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring",
                  item.value === tab ? "bg-primary-soft font-medium text-primary" : "text-muted-foreground",
                )}
              >
                {item.icon}
                {item.label}
              </button>
            </li>
          ))}
        </ul>
      </nav>
      <section className="flex min-w-0 flex-1 flex-col gap-5" aria-busy={state === "loading"}>
        <header>
          <h1 className="text-xl font-semibold">{heading}</h1>
          <p className="text-sm text-muted-foreground">{description}</p>
        </header>
        {state === "loading" ? (
          <ProfileSkeleton />
        ) : state === "error" ? (
          <ProfileError title={errorTitle} description={errorDescription} />
        ) : (
          <>
            {header}
            {children}
          </>
        )}
      </section>
    </div>
  );
}

function ProfileSkeleton() {
  return (
    <div className="flex flex-col gap-4" data-testid="profile-loading">
      <div className="flex items-center gap-4">
        <Skeleton className="size-20 rounded-full" />
        <div className="flex flex-1 flex-col gap-2">
          <Skeleton className="h-5 w-48" />
          <Skeleton className="h-4 w-32" />
        </div>
      </div>
      <Skeleton className="h-24 w-full" />
      <Skeleton className="h-24 w-full" />
    </div>
  );
}

/** The error state of a profile or of one of its tabs. */
export function ProfileError({ title, description }: { title?: string; description?: string }) {
  const t = useTranslations("userProfile");
  return (
    <div
      role="alert"
      className="flex flex-col items-center gap-2 rounded-lg border border-dashed px-6 py-12 text-center"
    >
      <span className="flex size-11 items-center justify-center rounded-full bg-error-soft text-error">
        <TriangleAlert className="size-5" aria-hidden />
      </span>
      <p className="font-medium">{title ?? t("failedToLoad")}</p>
      <p className="text-sm text-muted-foreground">{description ?? t("tryAgainLater")}</p>
    </div>
  );
}

/** An empty list's line: "No documents found." ... */
export function ProfileEmpty({ children }: { children: ReactNode }) {
  return (
    <p className="rounded-lg border border-dashed px-6 py-10 text-center text-sm text-muted-foreground">
      {children}
    </p>
  );
}
