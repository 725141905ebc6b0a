"use client";

import {
  calculateTeacherSalary,
  createPaymentOut,
  type PaymentOutCategory,
  type PaymentOutUser,
  paymentOutCategories,
  type SalaryCalculation,
  searchPaymentOutUser,
} from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useId, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Card } from "@/components/ui/card";
import { Field } from "@/components/ui/field";
import { FormPageHeader } from "@/components/ui/form-page-header";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { Spinner } from "@/components/ui/spinner";
import { Textarea } from "@/components/ui/textarea";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { schoolLinesOf } from "@/lib/printing";
import { useOperation } from "@/lib/request";
import { readSession } from "@/lib/session";
import {
  amountText,
  brokenRules,
  currentMonth,
  dayTime,
  type FormRule,
  fullNameOf,
  minuteText,
  type PaymentOutForm,
  paymentOutBody,
  paysTeacherSalary,
  salaryDue,
} from "./payment-out-rules";
import { ProofsDialog } from "./proofs-dialog";
import { ReceiverField } from "./receiver-field";
import { printSalaryProof } from "./salary-proof-document";
import { type CalculationMode, SalarySection } from "./salary-section";

const emptyForm = (now: number): PaymentOutForm => ({
  category: "other",
  registered: false,
  chosen: null,
  receiverText: "",
  title: "",
  amount: "",
  date: minuteText(now),
  note: "",
});

type Calculated = { result: SalaryCalculation; debtMode: boolean };

/** The user named by the address (`?user=`), whom the page opens for. */
function preselectedUserId(): string | null {
  const id = new URLSearchParams(window.location.search).get("user")?.trim();
  return id ? id : null;
}

/** Money leaving the school; for a teacher's salary, worked out by the platform and proved. */
export function PaymentOutPage() {
  const t = useTranslations("paymentOut");
  const salaryTexts = useTranslations("paymentOut.salary");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const _router = useRouter();
  const categoryId = useId();
  const [form, setForm] = useState<PaymentOutForm>(() => emptyForm(Date.now()));
  const [period, setPeriod] = useState(() => currentMonth(Date.now()));
  const [calculated, setCalculated] = useState<Calculated | null>(null);
  const [calculationError, setCalculationError] = useState<string | null>(null);
  const [running, setRunning] = useState<CalculationMode | null>(null);
  const [attempted, setAttempted] = useState(false);
  const [proofsOpen, setProofsOpen] = useState(false);
  // A calculation asked for before the teacher or the period changed is no longer the page's.
  const calculationTurn = useRef(0);
  // Set before the request leaves, so a second click or Enter in the same tick records nothing.
  const sending = useRef(false);

  const calculation = useOperation(calculateTeacherSalary, { alert: false });
  const creation = useOperation(createPaymentOut, { alert: false });
  const lookup = useOperation(searchPaymentOutUser, { alert: false });
  const { mutate: findUser } = lookup;

  const update = (changes: Partial<PaymentOutForm>) => setForm((current) => ({ ...current, ...changes }));
  const forgetCalculation = () => {
    calculationTurn.current++;
    setCalculated(null);
    setCalculationError(null);
    setRunning(null);
  };

  useEffect(() => {
    const id = preselectedUserId();
    if (id === null) return;
    findUser(
      { userId: id },
      {
        onSuccess: ({ reply, succeeded }) => {
          const user = succeeded && Array.isArray(reply.payload) ? reply.payload[0] : undefined;
          if (user === undefined) return;
          setForm((current) =>
            current.registered || current.receiverText !== ""
              ? current
              : { ...current, registered: true, chosen: user, receiverText: fullNameOf(user) },
          );
        },
      },
    );
  }, [findUser]);

  function chooseUser(user: PaymentOutUser | null) {
    forgetCalculation();
    update(user === null ? { chosen: null } : { chosen: user, receiverText: fullNameOf(user) });
  }

  function calculate(mode: CalculationMode) {
    const teacher = form.chosen;
    const startDate = dayTime(period.start);
    const endDate = dayTime(period.end, true);
    if (teacher === null) return;
    const turn = ++calculationTurn.current;
    setRunning(mode);
    const fail = (message: string | undefined) => {
      if (turn !== calculationTurn.current) return;
      setCalculated(null);
      setCalculationError(message?.trim() ? message : salaryTexts("failed"));
    };
    if (startDate === null || endDate === null) {
      setRunning(null);
      fail(undefined);
      return;
    }
    calculation.mutate(
      { teacherId: teacher._id, startDate, endDate },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (turn !== calculationTurn.current) return;
          const result = reply.payload;
          if (!succeeded || result === undefined || !("amount" in result) || !("debt" in result)) {
            fail(reply.message);
            return;
          }
          const full = result as SalaryCalculation;
          const name = fullNameOf(teacher) || salaryTexts("teacher");
          setCalculationError(null);
          setCalculated({ result: full, debtMode: mode === "debt" });
          update(
            mode === "debt"
              ? { amount: amountText(full.debt ?? 0), title: salaryTexts("debtTitle", { name }) }
              : {
                  amount: amountText(salaryDue(full)),
                  title: salaryTexts("salaryTitle", { name, start: period.start, end: period.end }),
                },
          );
        },
        onError: (error) => fail(error.message),
        onSettled: () => {
          if (turn === calculationTurn.current) setRunning(null);
        },
      },
    );
  }

  function submit() {
    if (sending.current || creation.isPending) return;
    const body = paymentOutBody(form, paysTeacherSalary(form) ? calculated : null);
    if (body === null) {
      setAttempted(true);
      return;
    }
    sending.current = true;
    creation.mutate(
      { paymentOutData: body },
      {
        onSuccess: ({ reply, succeeded }) => {
          alert({
            status: succeeded ? "success" : "warning",
            message: reply.message?.trim() ? reply.message : t("created"),
            position: "top-center",
          });
          if (!succeeded) return;
          forgetCalculation();
          setAttempted(false);
          setForm(emptyForm(Date.now()));
        },
        onSettled: () => {
          sending.current = false;
        },
      },
    );
  }

  const broken = brokenRules(form);
  const ruleText = (rule: FormRule) => (attempted && broken.includes(rule) ? t(`rules.${rule}`) : undefined);
  const showSalary = paysTeacherSalary(form);
  const teacherName = fullNameOf(form.chosen);
  const pending = creation.isPending;

  return (
    <div className="mx-auto grid w-full max-w-3xl gap-6 p-4 md:p-6">
      <FormPageHeader title={t("title")} description={t("description")} back={t("back")} />
      <Card className="p-6">
        <form
          noValidate
          className="grid gap-5"
          onSubmit={(event) => {
            event.preventDefault();
            submit();
          }}
        >
          <div className="grid gap-2">
            <Label htmlFor={categoryId}>{t("category")}</Label>
            <Select
              value={form.category}
              onValueChange={(value) => update({ category: value as PaymentOutCategory })}
            >
              <SelectTrigger id={categoryId} className="w-full">
                <SelectValue />
              </SelectTrigger>
              <SelectContent>
                {paymentOutCategories.map((category) => (
                  <SelectItem key={category} value={category}>
                    {t(`categories.${category}`)}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
          </div>
          <ReceiverField
            registered={form.registered}
            onRegisteredChange={(on) => {
              forgetCalculation();
              update({ registered: on, chosen: null, receiverText: "" });
            }}
            receiverText={form.receiverText}
            onReceiverTextChange={(text) => {
              if (form.registered) forgetCalculation();
              update({ receiverText: text });
            }}
            chosen={form.chosen}
            onChoose={chooseUser}
            error={ruleText("receiver")}
          />
          {showSalary ? (
            <SalarySection
              locale={locale}
              start={period.start}
              end={period.end}
              onPeriodChange={(next) => {
                forgetCalculation();
                setPeriod(next);
              }}
              running={running}
              onCalculate={calculate}
              calculation={calculated?.result ?? null}
              debtMode={calculated?.debtMode ?? false}
              error={calculationError}
              onShowProofs={() => setProofsOpen(true)}
            />
          ) : null}
          <Field label={t("paymentTitle")} error={ruleText("title")}>
            <Input
              value={form.title}
              placeholder={t("titlePlaceholder")}
              onChange={(event) => update({ title: event.target.value })}
            />
          </Field>
          <div className="grid gap-5 sm:grid-cols-2">
            <Field label={t("amount")} error={ruleText("amount")}>
              <Input
                type="number"
                inputMode="decimal"
                min={0}
                step={0.01}
                dir="ltr"
                value={form.amount}
                placeholder={t("amountPlaceholder")}
                onChange={(event) => update({ amount: event.target.value })}
              />
            </Field>
            <Field label={t("date")} error={ruleText("date")}>
              <Input
                type="datetime-local"
                dir="ltr"
                value={form.date}
                onChange={(event) => update({ date: event.target.value })}
              />
            </Field>
          </div>
          <Field label={t("note")}>
            <Textarea
              value={form.note}
              placeholder={t("notePlaceholder")}
              onChange={(event) => update({ note: event.target.value })}
            />
          </Field>
          <div className="flex justify-end border-t pt-4">
            <Button type="submit" disabled={pending || broken.length > 0}>
              {pending ? <Spinner /> : null}
              {pending ? t("submitting") : t("submit")}
            </Button>
          </div>
        </form>
      </Card>
      <ProofsDialog
        open={proofsOpen && calculated !== null}
        onOpenChange={setProofsOpen}
        locale={locale}
        teacherName={teacherName}
        start={period.start}
        end={period.end}
        calculation={calculated?.result ?? null}
        onPrint={() => {
          if (calculated === null) return;
          void printSalaryProof({
            teacherName,
            start: period.start,
            end: period.end,
            calculation: calculated.result,
            school: schoolLinesOf(readSession()),
            generatedAt: Date.now(),
          }).then((printed) => {
            if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
          });
        }}
      />
    </div>
  );
}
