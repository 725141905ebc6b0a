"use client";

import { useTranslations } from "next-intl";
import { EntryList, Labelled, SelectField } from "@/components/class-form";
import { Input } from "@/components/ui/input";
import type { SchoolConfig } from "@/lib/school-config";
import { type FeeForm, newFee, newPack, type PackForm } from "./class-form";
import { isCompleteFee } from "./class-form-rules";
import { isValidPack } from "./class-request";
import { DateInput } from "./editor-fields";

interface PricingForm {
  mode: string;
  packs: PackForm[];
  fees: FeeForm[];
}

/** The unit of a pack's period, by the mode. */
export function periodUnitKey(mode: string): "months" | "sessions" | "hours" {
  return mode === "monthly" ? "months" : mode === "sessional" ? "sessions" : "hours";
}

/** The second step: what a student pays, by what the school type charges for. */
export function PricingStep({
  form,
  onChange,
  config,
}: {
  form: PricingForm;
  onChange: (patch: Partial<PricingForm>) => void;
  config: SchoolConfig;
}) {
  const t = useTranslations("classes.pricing");
  const general = useTranslations("general");
  const modes = useTranslations("classes.modes");
  const byFees = config.payment === "elements";
  return (
    <div className="grid gap-5">
      <header>
        <h2 className="text-base font-semibold">{t("title")}</h2>
        {config.hasStudentPayments ? (
          <p className="text-sm text-muted-foreground">{byFees ? t("groupFees") : t("selectType")}</p>
        ) : null}
      </header>
      {!config.hasStudentPayments ? (
        <p className="rounded-lg border border-dashed p-6 text-center text-sm text-muted-foreground">
          {t("noPayments")}
        </p>
      ) : byFees ? (
        <FeesEditor fees={form.fees} onChange={(fees) => onChange({ fees })} />
      ) : (
        <div className="grid gap-4">
          {config.allowedModes.length > 1 ? (
            <SelectField
              label={t("mode")}
              value={form.mode}
              placeholder={t("mode")}
              choices={config.allowedModes.map((mode) => ({ value: mode, label: modes(mode) }))}
              onChange={(mode) => onChange({ mode })}
            />
          ) : null}
          <EntryList
            items={form.packs}
            onChange={(packs) => onChange({ packs })}
            title={t("packs")}
            addLabel={t("addPack")}
            create={newPack}
            canAdd={isValidPack}
            canRemove={form.packs.length > 1}
            heading={(number) => `${t("packs")} ${number}`}
            removeLabel={(number) => t("removePack", { number })}
          >
            {(pack, set) => (
              <>
                <Labelled label={`${t("packPrice")} (${general("da")})`}>
                  {(id) => (
                    <Input
                      id={id}
                      type="number"
                      min={0}
                      value={pack.price}
                      onChange={(event) => set({ price: event.target.value })}
                    />
                  )}
                </Labelled>
                <Labelled label={`${t("period")} (${t(periodUnitKey(form.mode))})`}>
                  {(id) => (
                    <Input
                      id={id}
                      type="number"
                      min={1}
                      value={pack.period}
                      onChange={(event) => set({ period: event.target.value })}
                    />
                  )}
                </Labelled>
              </>
            )}
          </EntryList>
        </div>
      )}
    </div>
  );
}

function FeesEditor({ fees, onChange }: { fees: FeeForm[]; onChange: (fees: FeeForm[]) => void }) {
  const t = useTranslations("classes.pricing");
  return (
    <EntryList
      items={fees}
      onChange={onChange}
      title={t("groupFees")}
      addLabel={t("addFee")}
      create={newFee}
      canAdd={isCompleteFee}
      heading={(number) => t("feeNumber", { number })}
      removeLabel={(number) => t("removeFee", { number })}
    >
      {(fee, set) => {
        const required = fee.type === "required";
        return (
          <>
            <Labelled label={t("feeTitle")}>
              {(id) => (
                <Input id={id} value={fee.title} onChange={(event) => set({ title: event.target.value })} />
              )}
            </Labelled>
            <Labelled label={t("feePrice")}>
              {(id) => (
                <Input
                  id={id}
                  type="number"
                  min={0}
                  value={fee.price}
                  onChange={(event) => set({ price: event.target.value })}
                />
              )}
            </Labelled>
            <SelectField
              label={t("feeType")}
              value={fee.type}
              placeholder={t("feeType")}
              choices={[
                { value: "required", label: t("required") },
                { value: "optional", label: t("optional") },
              ]}
              onChange={(type) => set({ type: type === "optional" ? "optional" : "required" })}
            />
            <Labelled label={required ? `${t("deadline")} *` : t("deadline")}>
              {(id) => (
                <DateInput
                  id={id}
                  required={required}
                  value={fee.deadline}
                  onChange={(deadline) => set({ deadline })}
                />
              )}
            </Labelled>
            {required ? (
              <>
                <Labelled label={t("semesterStart")}>
                  {(id) => (
                    <DateInput id={id} value={fee.startDate} onChange={(startDate) => set({ startDate })} />
                  )}
                </Labelled>
                <Labelled label={t("semesterEnd")}>
                  {(id) => <DateInput id={id} value={fee.endDate} onChange={(endDate) => set({ endDate })} />}
                </Labelled>
              </>
            ) : null}
          </>
        );
      }}
    </EntryList>
  );
}
