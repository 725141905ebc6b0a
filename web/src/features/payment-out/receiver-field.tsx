"use client";

import { type PaymentOutUser, searchPaymentOutUser } from "@kelto/contract";
import { Check, Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Checkbox } from "@/components/ui/checkbox";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import { fullNameOf, userTypeOf } from "./payment-out-rules";

const knownTypes = ["staff", "teacher", "student", "parent", "school"] as const;
type KnownType = (typeof knownTypes)[number];
const isKnownType = (type: string | undefined): type is KnownType =>
  (knownTypes as readonly (string | undefined)[]).includes(type);

/** How a user reads in the search: name and type, else the e-mail, else the phone, else "Unknown". */
export function userLabel(
  user: PaymentOutUser,
  typeLabel: (type: string | undefined) => string,
  unknown: string,
) {
  const name = fullNameOf(user);
  const who = name || user.email?.trim() || user.phone?.trim() || unknown;
  return `${who} (${typeLabel(userTypeOf(user))})`;
}

export interface ReceiverFieldProps {
  registered: boolean;
  onRegisteredChange: (on: boolean) => void;
  receiverText: string;
  onReceiverTextChange: (text: string) => void;
  chosen: PaymentOutUser | null;
  /** A chosen user, or null once the search text changes. */
  onChoose: (user: PaymentOutUser | null) => void;
  error?: string | undefined;
}

/**
 * The receiver: a name typed for an outsider, or a registered user found from two characters on.
 * Only the newest search's answer is shown.
 */
export function ReceiverField({
  registered,
  onRegisteredChange,
  receiverText,
  onReceiverTextChange,
  chosen,
  onChoose,
  error,
}: ReceiverFieldProps) {
  const t = useTranslations("paymentOut");
  const switchId = useId();
  const [results, setResults] = useState<PaymentOutUser[]>([]);
  const search = useOperation(searchPaymentOutUser, { alert: false });
  const { mutate: find } = search;
  const keyword = receiverText.trim();
  const searching = registered && chosen === null && keyword.length >= 2;

  useEffect(() => {
    if (!searching) {
      setResults([]);
      return;
    }
    let latest = true;
    find(
      { keyword },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (latest && succeeded) setResults(Array.isArray(reply.payload) ? reply.payload : []);
        },
      },
    );
    return () => {
      latest = false;
    };
  }, [searching, keyword, find]);

  const typeLabel = (type: string | undefined) => t(`userTypes.${isKnownType(type) ? type : "staff"}`);

  return (
    <div className="grid gap-3">
      <div className="flex items-center gap-2.5">
        <Checkbox
          id={switchId}
          checked={registered}
          onCheckedChange={(checked) => onRegisteredChange(checked === true)}
        />
        <Label htmlFor={switchId} className="font-normal">
          {t("registeredReceiver")}
        </Label>
      </div>
      <Field label={t("receiver")} error={error}>
        {registered ? (
          <div className="relative">
            <Search
              aria-hidden
              className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
            />
            <Input
              value={receiverText}
              placeholder={t("searchUser")}
              className="ps-8"
              autoComplete="off"
              onChange={(event) => {
                onReceiverTextChange(event.target.value);
                if (chosen !== null) onChoose(null);
              }}
            />
          </div>
        ) : (
          <Input
            value={receiverText}
            placeholder={t("receiverPlaceholder")}
            onChange={(event) => onReceiverTextChange(event.target.value)}
          />
        )}
      </Field>
      {searching ? (
        <ul
          aria-label={t("receiver")}
          className="grid max-h-56 gap-0.5 overflow-y-auto rounded-md border p-1"
        >
          {results.length === 0 ? (
            <li className="flex justify-center py-4 text-sm text-muted-foreground">
              {search.isPending ? <Spinner /> : t("noUsers")}
            </li>
          ) : (
            results.map((user) => (
              <li key={user._id}>
                <button
                  type="button"
                  onClick={() => onChoose(user)}
                  className="flex w-full items-center justify-between gap-2 rounded-sm px-2 py-1.5 text-start text-sm hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
                >
                  {userLabel(user, typeLabel, t("unknown"))}
                </button>
              </li>
            ))
          )}
        </ul>
      ) : null}
      {registered && chosen !== null ? (
        <p className={cn("flex items-center gap-1.5 text-xs text-success")}>
          <Check aria-hidden className="size-3.5" />
          {userLabel(chosen, typeLabel, t("unknown"))}
        </p>
      ) : null}
    </div>
  );
}
