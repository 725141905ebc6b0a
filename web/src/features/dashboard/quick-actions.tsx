"use client";

import { BookOpenCheck, CreditCard, GraduationCap, type LucideIcon, UserPlus } from "lucide-react";
import { useTranslations } from "next-intl";
import { cn } from "@/lib/class-names";
import { localePath } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { DashboardSection } from "./dashboard-section";
import { ShortcutCard, type ShortcutTone } from "./shortcut-card";

interface QuickAction {
  label: "create_classroom" | "create_student" | "create_teacher" | "create_payment" | "enrol_student";
  icon: LucideIcon;
  tone: ShortcutTone;
  path: string;
}

export function quickActions(hasStudentPayments: boolean): QuickAction[] {
  return [
    { label: "create_classroom", icon: BookOpenCheck, tone: "red", path: "/u/classes/create/" },
    { label: "create_student", icon: GraduationCap, tone: "green", path: "/u/students/create/" },
    { label: "create_teacher", icon: UserPlus, tone: "blue", path: "/u/teachers/create/" },
    {
      // A school that takes no payments enrols through the same wizard, without the money step.
      label: hasStudentPayments ? "create_payment" : "enrol_student",
      icon: CreditCard,
      tone: "purple",
      path: "/u/payments/create-student-payment/",
    },
  ];
}

export function QuickActions({ className }: { className?: string }) {
  const t = useTranslations("dashboard");
  const { config } = useSchoolConfig();
  return (
    <DashboardSection heading={t("quickActions")} className={cn(className)}>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        {quickActions(config.hasStudentPayments).map((action) => (
          <ShortcutCard
            key={action.label}
            href={localePath(action.path)}
            label={t(action.label)}
            description={t(`${action.label}_description`)}
            icon={action.icon}
            tone={action.tone}
          />
        ))}
      </div>
    </DashboardSection>
  );
}
