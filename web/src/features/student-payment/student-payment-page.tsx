"use client";

import { useSearchParams } from "next/navigation";
import { Suspense } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import { useSchoolConfig } from "@/lib/school-config";
import { EnrolmentForm } from "./enrolment-form";
import { PaymentWizard } from "./payment-wizard";

function PageSkeleton() {
  return (
    <div className="mx-auto grid w-full max-w-5xl gap-6 p-6" aria-busy>
      <Skeleton className="h-10 w-72" />
      <Skeleton className="h-12" />
      <Skeleton className="h-96" />
    </div>
  );
}

function FormOfSchool() {
  const search = useSearchParams().toString();
  const { config, isResolved } = useSchoolConfig();
  if (!isResolved) return <PageSkeleton />;
  const itemType = config.billingEntity ?? (config.structure === "grouped" ? "group" : "classroom");
  // A new link while the page is open (the scanner's "Collect payment") starts the form again.
  if (!config.hasStudentPayments || config.payment === "none")
    return <EnrolmentForm key={search} itemType={itemType} search={search} />;
  return <PaymentWizard key={search} kind={config.payment} itemType={itemType} search={search} />;
}

/** The student payment page: its form follows how the school charges its students. */
export function StudentPaymentPage() {
  return (
    <Suspense fallback={<PageSkeleton />}>
      <FormOfSchool />
    </Suspense>
  );
}
