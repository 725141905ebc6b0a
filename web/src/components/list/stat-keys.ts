import {
  Banknote,
  BookOpen,
  Briefcase,
  Building,
  Building2,
  CalendarCheck,
  CalendarX,
  CircleAlert,
  CircleCheck,
  CircleDollarSign,
  CircleHelp,
  Clock,
  GraduationCap,
  HandCoins,
  Handshake,
  LifeBuoy,
  type LucideIcon,
  Receipt,
  ReceiptText,
  School,
  Settings2,
  ShieldCheck,
  TrendingUp,
  UserCheck,
  UserCog,
  UserMinus,
  UserRound,
  UserRoundX,
  Users,
  UsersRound,
  Wallet,
  WalletCards,
} from "lucide-react";

export type StatTone = "green" | "red" | "blue" | "orange" | "purple" | "pink";

interface StatKey {
  tone: StatTone;
  icon: LucideIcon;
  /** Money figures a passer-by should not read: masked behind the PIN. */
  sensitive?: true;
}

/** Every statistic the list pages and the dashboard know, by the key the server sends. */
export const statKeys = {
  revenue: { tone: "green", icon: TrendingUp, sensitive: true },
  outstanding_payments: { tone: "red", icon: CircleAlert, sensitive: true },
  total_classes: { tone: "blue", icon: BookOpen },
  absences: { tone: "orange", icon: CalendarX },
  sesssions: { tone: "purple", icon: CalendarCheck },
  enrolled_students: { tone: "pink", icon: GraduationCap },
  unpaid_students: { tone: "red", icon: UserRoundX },
  paid_students: { tone: "green", icon: UserCheck },
  debt_students: { tone: "orange", icon: HandCoins, sensitive: true },
  total_parents: { tone: "purple", icon: UsersRound },
  parents_with_children: { tone: "blue", icon: Handshake },
  unsigned_parents: { tone: "red", icon: UserMinus },
  total_teachers: { tone: "purple", icon: School },
  paid_teachers: { tone: "green", icon: CircleCheck },
  debt_teachers: { tone: "orange", icon: Wallet, sensitive: true },
  unconfigured_teachers: { tone: "red", icon: Settings2 },
  total_staff: { tone: "purple", icon: Users },
  paid_staff: { tone: "green", icon: UserRound },
  debt_staff: { tone: "orange", icon: WalletCards, sensitive: true },
  unconfigured_staff: { tone: "red", icon: UserCog },
  administrative_staff: { tone: "blue", icon: ShieldCheck },
  non_administrative_staff: { tone: "purple", icon: Briefcase },
  total_salary: { tone: "green", icon: Banknote, sensitive: true },
  total_branches: { tone: "purple", icon: Building2 },
  private_branches: { tone: "blue", icon: Building },
  support_branches: { tone: "orange", icon: LifeBuoy },
  none_branches: { tone: "green", icon: CircleHelp },
  total_amount: { tone: "blue", icon: CircleDollarSign, sensitive: true },
  total_transactions: { tone: "purple", icon: Receipt },
  successful_transactions: { tone: "green", icon: ReceiptText },
  pending_failed_transactions: { tone: "orange", icon: Clock },
} as const satisfies Record<string, StatKey>;

export type StatKeyName = keyof typeof statKeys;

const unknownKey: StatKey = { tone: "red", icon: CircleAlert };

export function isStatKey(title: string): title is StatKeyName {
  return Object.hasOwn(statKeys, title);
}

export function statKeyOf(title: string): StatKey {
  return isStatKey(title) ? statKeys[title] : unknownKey;
}

export const toneClasses: Record<StatTone, string> = {
  green: "bg-success-soft text-success",
  red: "bg-error-soft text-error",
  blue: "bg-information-soft text-information",
  orange: "bg-warning-soft text-warning",
  purple: "bg-feature-soft text-feature",
  pink: "bg-pink-100 text-pink-700 dark:bg-pink-950 dark:text-pink-300",
};
