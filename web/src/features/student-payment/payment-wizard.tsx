"use client";

import {
  type PaymentItem,
  type PaymentStudent,
  type PlatformPack,
  type Receipt,
  receipt as receiptSchema,
} from "@kelto/contract";
import { ArrowLeft, ArrowRight, Info } from "lucide-react";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { useCallback, useRef, useState } from "react";
import { ReceiptDetailsDialog } from "@/components/receipt";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { FormPageHeader } from "@/components/ui/form-page-header";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { alert } from "@/lib/alerts";
import { reportFailureAs, useRetryKey } from "@/lib/request";
import { FeesForm } from "./fees-form";
import { ModesForm } from "./modes-form";
import { useCreatePayment } from "./operations";
import { PackStep } from "./pack-step";
import { ClassBox, StudentBox } from "./party-boxes";
import {
  buysNothing,
  canSubmit,
  emptyDraft,
  type PaymentDraft,
  type PaymentKind,
  paymentBody,
  withItem,
} from "./payment-draft";
import { useClassSearch, useStudentSearch } from "./use-party-search";
import { usePreselection } from "./use-preselection";

type Step = "details" | "pack";

export type PaymentWizardProps = {
  kind: Exclude<PaymentKind, "none">;
  itemType: "classroom" | "group";
  /** The page's query, which may name the student and class to pay for. */
  search: string;
  /** The clock, so that tests can hold it. */
  now?: () => number;
};

/** The two steps of a student's payment: the class part (by mode or by fees), then a platform pack. */
export function PaymentWizard({ kind, itemType, search, now = Date.now }: PaymentWizardProps) {
  const t = useTranslations("studentPayment");
  const _router = useRouter();
  const [draft, setDraft] = useState<PaymentDraft>(() => emptyDraft(now()));
  const [step, setStep] = useState<Step>("details");
  const [locked, setLocked] = useState({ student: false, item: false });
  const [receipt, setReceipt] = useState<Receipt | null>(null);
  const studentSearch = useStudentSearch(3);
  const classSearch = useClassSearch(draft.student?._id ?? null);
  // Set the moment a payment is sent and cleared when it settles, so a second click or Enter in
  // between sends nothing, before React has even re-rendered the disabled button.
  const sending = useRef(false);
  const formRef = useRef<HTMLFormElement>(null);

  const chooseStudent = useCallback(
    (student: PaymentStudent | null) =>
      setDraft((current) => ({ ...current, student, item: null, feeLines: [] })),
    [],
  );
  const chooseItem = useCallback(
    (item: PaymentItem | null) => setDraft((current) => withItem(current, item, kind, now())),
    [kind, now],
  );
  const choosePack = useCallback(
    (pack: PlatformPack | null) => setDraft((current) => ({ ...current, pack })),
    [],
  );

  usePreselection(
    search,
    (student) => {
      chooseStudent(student);
      setLocked({ student: true, item: false });
    },
    (item) => {
      chooseItem(item);
      setLocked({ student: true, item: true });
    },
  );

  const retryKey = useRetryKey();
  const create = useCreatePayment({
    alert: { successText: t("created") },
    actions: {
      onSuccess: (payload, { response }) => {
        retryKey.forget();
        setDraft(emptyDraft(now()));
        setStep("details");
        setLocked({ student: false, item: false });
        studentSearch.reset();
        classSearch.reset();
        setReceipt(firstReceipt(payload?.receiptsDetails, response));
      },
      onError: reportFailureAs(t("notSent")),
    },
  });

  function submit() {
    if (sending.current || create.isPending || !canSubmit(draft, kind)) return;
    if (buysNothing(draft, kind)) {
      alert({ status: "error", message: t("fillAmount"), position: "top-center" });
      return;
    }
    sending.current = true;
    const body = paymentBody(draft, kind, itemType);
    create.mutate(
      { ...body, requestId: retryKey.keyFor(body) },
      {
        onSettled: () => {
          sending.current = false;
        },
      },
    );
  }

  const enabled = canSubmit(draft, kind) && !create.isPending;
  return (
    <div className="mx-auto grid w-full max-w-5xl gap-6 p-6">
      <FormPageHeader title={t("title")} description={t("subtitle")} back={t("back")} />

      <p className="flex gap-2 rounded-lg border border-information/30 bg-information-soft px-3 py-2 text-sm text-information">
        <Info aria-hidden className="mt-0.5 size-4 shrink-0" />
        <span>{t("notice")}</span>
      </p>

      <Card className="p-6">
        <form
          ref={formRef}
          noValidate
          className="grid gap-6"
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <Tabs value={step} onValueChange={(value) => setStep(value === "pack" ? "pack" : "details")}>
            <TabsList className="w-full sm:w-fit">
              <TabsTrigger value="details">1. {t("steps.details")}</TabsTrigger>
              <TabsTrigger value="pack">2. {t("steps.pack")}</TabsTrigger>
            </TabsList>

            <TabsContent value="details" className="grid gap-6 pt-3">
              <div className="grid gap-4 md:grid-cols-2">
                <StudentBox
                  search={studentSearch}
                  shortest={3}
                  chosen={draft.student}
                  locked={locked.student}
                  onChoose={chooseStudent}
                />
                <ClassBox
                  search={classSearch}
                  chosen={draft.item}
                  locked={locked.item}
                  itemType={itemType}
                  withTeacher={kind === "modes"}
                  hasStudent={draft.student !== null}
                  onChoose={chooseItem}
                />
              </div>
              {kind === "modes" ? (
                <ModesForm draft={draft} onDraft={setDraft} now={now} />
              ) : (
                <FeesForm draft={draft} onDraft={setDraft} now={now()} />
              )}
            </TabsContent>

            <TabsContent value="pack" className="pt-3">
              <PackStep kind={kind} student={draft.student} chosen={draft.pack} onChoose={choosePack} />
            </TabsContent>
          </Tabs>

          <div className="flex flex-wrap items-center justify-between gap-2 border-t pt-4">
            {step === "details" ? (
              <Button type="button" variant="outline" onClick={() => setStep("pack")}>
                {t("nextStep")}
                <ArrowRight aria-hidden className="rtl:rotate-180" />
              </Button>
            ) : (
              <Button type="button" variant="outline" onClick={() => setStep("details")}>
                <ArrowLeft aria-hidden className="rtl:rotate-180" />
                {t("back")}
              </Button>
            )}
            <Button type="submit" disabled={!enabled}>
              {create.isPending ? t("submitting") : t("submit")}
            </Button>
          </div>
        </form>
      </Card>

      <ReceiptDetailsDialog
        receipt={receipt}
        open={receipt !== null}
        onClose={() => setReceipt(null)}
        // The form has been emptied for the next payment: the focus goes to its first field.
        onCloseAutoFocus={(event) => {
          const first = formRef.current?.querySelector<HTMLElement>("input:not(:disabled)");
          if (!first) return;
          event.preventDefault();
          first.focus();
        }}
      />
    </div>
  );
}

/** The first receipt of the reply: in its payload, or at its top level as some servers send it. */
function firstReceipt(fromPayload: Receipt[] | undefined, response: unknown): Receipt | null {
  if (fromPayload !== undefined && fromPayload.length > 0) return fromPayload[0] ?? null;
  const topLevel = (response as { receiptsDetails?: unknown } | null)?.receiptsDetails;
  if (!Array.isArray(topLevel)) return null;
  const read = receiptSchema.safeParse(topLevel[0]);
  return read.success ? read.data : null;
}
