import {
  CalendarDays,
  GraduationCap,
  Inbox,
  LayoutDashboard,
  LifeBuoy,
  type LucideIcon,
  MessageSquare,
  Presentation,
  School,
  Settings,
  UserRound,
  Users,
  Utensils,
  Wallet,
} from "lucide-react";

/** What the sidebar knows of the signed-in account. */
export type NavigationAccount = { userType?: unknown };

/** The school-type flags that decide whether an entry exists for a school. */
export type NavigationFeatures = {
  hasCanteen: boolean;
  hasStudentPayments: boolean;
  hasPaymentOut: boolean;
};

export type NavigationId =
  | "dashboard"
  | "classes"
  | "payments"
  | "calendar"
  | "inbox"
  | "students"
  | "parents"
  | "teachers"
  | "staff"
  | "canteen"
  | "settings"
  | "support"
  | "feedback";

/** Keys of the "side-bar" namespace that name an entry or a group. */
export type NavigationLabel =
  | "Dashboard"
  | "Classes"
  | "Payments"
  | "Calendar"
  | "Inbox"
  | "Students"
  | "Parents"
  | "Teachers"
  | "Staff"
  | "Canteen"
  | "Settings"
  | "Support"
  | "Feedback";

export type NavigationGroupLabel = "management" | "Users & staff" | "tools & control" | "Support & feedback";

/** A page entry links to "/u/" + its id; the two actions of the footer do something else. */
export type NavigationItem = { id: NavigationId; label: NavigationLabel; icon: LucideIcon };

export type NavigationGroup = {
  label: NavigationGroupLabel;
  placement: "body" | "footer";
  items: readonly NavigationItem[];
};

export const navigationGroups: readonly NavigationGroup[] = [
  {
    label: "management",
    placement: "body",
    items: [
      { id: "dashboard", label: "Dashboard", icon: LayoutDashboard },
      { id: "classes", label: "Classes", icon: School },
      { id: "payments", label: "Payments", icon: Wallet },
      { id: "calendar", label: "Calendar", icon: CalendarDays },
      { id: "inbox", label: "Inbox", icon: Inbox },
    ],
  },
  {
    label: "Users & staff",
    placement: "body",
    items: [
      { id: "students", label: "Students", icon: GraduationCap },
      { id: "parents", label: "Parents", icon: Users },
      { id: "teachers", label: "Teachers", icon: Presentation },
      { id: "staff", label: "Staff", icon: UserRound },
    ],
  },
  {
    label: "tools & control",
    placement: "body",
    items: [
      { id: "canteen", label: "Canteen", icon: Utensils },
      { id: "settings", label: "Settings", icon: Settings },
    ],
  },
  {
    label: "Support & feedback",
    placement: "footer",
    items: [
      { id: "support", label: "Support", icon: LifeBuoy },
      { id: "feedback", label: "Feedback", icon: MessageSquare },
    ],
  },
];

export const navigationItems: readonly NavigationItem[] = navigationGroups.flatMap((group) => group.items);

/** The ids each kind of account may see; kinds not listed see no entry at all. */
const roleEntries: Readonly<Record<string, ReadonlySet<string>>> = {
  school: new Set([
    "dashboard",
    "classes",
    "payments",
    "calendar",
    "students",
    "parents",
    "teachers",
    "schools",
    "staff",
    "inbox",
    "canteen",
    "settings",
    "feedback",
    "support",
  ]),
  teacher: new Set([
    "dashboard",
    "stats",
    "classes",
    "payments",
    "calendar",
    "students",
    "parents",
    "teachers",
    "branches",
    "staff",
    "canteen",
    "inbox",
    "settings",
    "feedback",
    "support",
  ]),
};

function schoolAllows(id: NavigationId, features: NavigationFeatures): boolean {
  if (id === "canteen") return features.hasCanteen;
  if (id === "payments") return features.hasStudentPayments || features.hasPaymentOut;
  return true;
}

/**
 * The groups as the account may see them, empty groups dropped. Without an account nothing
 * shows; a school also needs its type to offer the feature behind an entry.
 */
export function visibleNavigation(
  account: NavigationAccount | null,
  features: NavigationFeatures,
): NavigationGroup[] {
  const userType = typeof account?.userType === "string" ? account.userType : undefined;
  const allowed = userType === undefined ? undefined : roleEntries[userType];
  if (!allowed) return [];
  return navigationGroups
    .map((group) => ({
      ...group,
      items: group.items.filter(
        (item) => allowed.has(item.id) && (userType !== "school" || schoolAllows(item.id, features)),
      ),
    }))
    .filter((group) => group.items.length > 0);
}

/** The path's segments after the locale and "u", each cut at "?" or "#". */
export function applicationSegments(pathname: string): string[] {
  const segments = pathname.split("/").filter((segment) => segment !== "");
  const start = segments[1] === "u" ? 2 : segments[0] === "u" ? 1 : segments.length;
  return segments
    .slice(start)
    .map((segment) => segment.split(/[?#]/, 1)[0] ?? "")
    .filter((segment) => segment !== "");
}

/** The entry of the page being shown: the segment after "/u/", "dashboard" when there is none. */
export function activeNavigationId(pathname: string): string {
  return applicationSegments(pathname)[0] ?? "dashboard";
}
