"use client";

import { Skeleton } from "@/components/ui/skeleton";
import { useSchoolConfig } from "@/lib/school-config";
import { EnrolmentForm } from "./enrolment-form";
import { PaymentWizard } from "./payment-wizard";

/** The student payment page: its form follows how the school charges its students. */
export function StudentPaymentPage() {
  const { config, isResolved } = useSchoolConfig();
  if (!isResolved) {
    return (
      <div className="mx-auto grid w-full max-w-5xl gap-6 p-6" aria-busy>
        <Skeleton className="h-10 w-72" />
        <Skeleton className="h-12" />
        <Skeleton className="h-96" />
      </div>
    );
  }
  const itemType = config.billingEntity ?? (config.structure === "grouped" ? "group" : "classroom");
  if (!config.hasStudentPayments || config.payment === "none") return <EnrolmentForm itemType={itemType} />;
  return <PaymentWizard kind={config.payment} itemType={itemType} />;
}
