"use client";

import type { PaymentItem, PaymentStudent } from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useCallback, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { FormPageHeader } from "@/components/ui/form-page-header";
import { reportFailureAs, useRetryKey } from "@/lib/request";
import { useCreatePayment } from "./operations";
import { ClassBox, StudentBox } from "./party-boxes";
import { useClassSearch, useStudentSearch } from "./use-party-search";
import { usePreselection } from "./use-preselection";

export type EnrolmentFormProps = {
  itemType: "classroom" | "group";
  /** The page's query, which may name the student and class. */
  search: string;
  now?: () => number;
};

/** Where the school does not charge its students, the page only enrols a student in a class. */
export function EnrolmentForm({ itemType, search, now = Date.now }: EnrolmentFormProps) {
  const t = useTranslations("studentPayment");
  const _router = useRouter();
  const [student, setStudent] = useState<PaymentStudent | null>(null);
  const [item, setItem] = useState<PaymentItem | null>(null);
  const [locked, setLocked] = useState({ student: false, item: false });
  const studentSearch = useStudentSearch(2);
  const classSearch = useClassSearch(student?._id ?? null);
  const sending = useRef(false);

  const chooseStudent = useCallback((chosen: PaymentStudent | null) => {
    setStudent(chosen);
    setItem(null);
  }, []);

  usePreselection(
    search,
    (chosen) => {
      chooseStudent(chosen);
      setLocked({ student: true, item: false });
    },
    (chosen) => {
      setItem(chosen);
      setLocked({ student: true, item: true });
    },
  );

  const retryKey = useRetryKey();
  const enrol = useCreatePayment({
    alert: { successText: t("created") },
    actions: {
      onError: reportFailureAs(t("enrolmentNotSent")),
      onSuccess: () => {
        retryKey.forget();
        setStudent(null);
        setItem(null);
        setLocked({ student: false, item: false });
        studentSearch.reset();
        classSearch.reset();
      },
    },
  });

  function submit() {
    if (sending.current || enrol.isPending || student === null || item === null) return;
    sending.current = true;
    const enrolment = {
      isFreshPayment: item.relation === undefined || item.relation === null,
      itemId: item._id,
      itemType,
      studentId: student._id,
      selectedFees: [],
      amount: 0,
      offerId: null,
      itemsNumber: 0,
      itemPrice: 0,
    };
    // The start is the moment it is sent: the same enrolment sent again keeps its retry key.
    enrol.mutate(
      { ...enrolment, startDate: now(), requestId: retryKey.keyFor(enrolment) },
      {
        onSettled: () => {
          sending.current = false;
        },
      },
    );
  }

  return (
    <div className="mx-auto grid w-full max-w-3xl gap-6 p-6">
      <FormPageHeader title={t("enrolTitle")} description={t("enrolSubtitle")} back={t("back")} />
      <Card className="p-6">
        <form
          noValidate
          className="grid gap-6"
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <div className="grid gap-4 md:grid-cols-2">
            <StudentBox
              search={studentSearch}
              shortest={2}
              chosen={student}
              locked={locked.student}
              onChoose={chooseStudent}
            />
            <ClassBox
              search={classSearch}
              chosen={item}
              locked={locked.item}
              itemType={itemType}
              withTeacher={false}
              hasStudent={student !== null}
              onChoose={setItem}
            />
          </div>
          <div className="flex justify-end border-t pt-4">
            <Button type="submit" disabled={student === null || item === null || enrol.isPending}>
              {enrol.isPending ? t("submitting") : t("enrolStudent")}
            </Button>
          </div>
        </form>
      </Card>
    </div>
  );
}
