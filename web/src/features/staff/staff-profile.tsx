"use client";

import {
  deleteSchoolStaff,
  getStaffInfo,
  getStaffReceipts,
  type StaffInfo,
  staffRoles,
} from "@kelto/contract";
import { Pencil, UserMinus } from "lucide-react";
import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import {
  DocumentsSection,
  displayName,
  PaymentHistory,
  ProfileFact,
  ProfileFacts,
  ProfileFrame,
  ProfileHeader,
  useProfileRecord,
  useProfileTabs,
  useReceiptHistory,
} from "@/components/profile";
import { historyReading, ReceiptDetailsDialog } from "@/components/receipt";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import { useOperation } from "@/lib/request";
import { EditStaffDialog } from "./edit-staff-dialog";
import { useReceiptDetails } from "./use-receipt-details";

const tabs = ["personal", "payments", "documents"] as const;
type Tab = (typeof tabs)[number];

const isRole = (value: string): value is (typeof staffRoles)[number] =>
  (staffRoles as readonly string[]).includes(value);

const statusLook = { paid: "success", partial: "warning", debt: "error" } as const;

/** A member of the staff: details, pay settings, payment history and documents. */
export function StaffProfile() {
  const t = useTranslations("staffProfile");
  const { tab, choose, id } = useProfileTabs<Tab>(tabs);
  const profile = useProfileRecord({
    id,
    operation: getStaffInfo,
    bodyOf: (staffId) => ({ staffId }),
    pick: (response) => (response as { payload?: { staff?: StaffInfo } } | null)?.payload?.staff,
  });
  return (
    <ProfileFrame
      state={profile.state}
      tabs={tabs.map((value) => ({ value, label: t(`tabs.${value}`) }))}
      tab={tab}
      onTabChange={choose}
      menuTitle={t("menuTitle")}
      menuDescription={t("menuDescription")}
      heading={t(`headings.${tab}`)}
      description={t("description")}
    >
      {profile.record && id ? (
        tab === "personal" ? (
          <PersonalTab staff={profile.record} onSaved={(staff) => profile.setRecord(staff)} />
        ) : tab === "payments" ? (
          <StaffPayments staffId={id} />
        ) : (
          <DocumentsSection ownerId={id} />
        )
      ) : null}
    </ProfileFrame>
  );
}

function PersonalTab({ staff, onSaved }: { staff: StaffInfo; onSaved: (staff: StaffInfo) => void }) {
  const t = useTranslations("staffProfile");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const router = useRouter();
  const [editing, setEditing] = useState(false);
  const [removing, setRemoving] = useState(false);
  const removal = useOperation(deleteSchoolStaff);
  const role = staff.role ? (isRole(staff.role) ? t(staff.role) : staff.role) : null;
  const status = staff.paymentStatus;
  const showAmounts = typeof staff.expectedAmount === "number" || typeof staff.paidAmount === "number";
  const money = (amount: number | null | undefined) =>
    typeof amount === "number" ? <span dir="ltr">{formatMoney(amount, locale, general("da"))}</span> : null;

  return (
    <div className="flex flex-col gap-5">
      <ProfileHeader name={staff.name} last={staff.last} picture={staff.profilePicture} />
      <ProfileFacts>
        <ProfileFact label={t("fullName")}>{displayName(staff.name, staff.last)}</ProfileFact>
        <ProfileFact label={t("email")}>
          <span dir="ltr">{staff.email}</span>
        </ProfileFact>
        <ProfileFact label={t("phone")}>
          <span dir="ltr">{staff.phone}</span>
        </ProfileFact>
        <ProfileFact label={t("username")}>{staff.username}</ProfileFact>
      </ProfileFacts>
      <ProfileFacts>
        <ProfileFact label={t("role")} description={t("roleHint")}>
          {role}
        </ProfileFact>
        <ProfileFact label={t("editStaff")} description={t("editStaffHint")}>
          <Button variant="outline" size="sm" onClick={() => setEditing(true)}>
            <Pencil aria-hidden />
            {t("editStaff")}
          </Button>
        </ProfileFact>
        <ProfileFact label={t("address")} description={t("addressHint")}>
          {staff.address}
        </ProfileFact>
        <ProfileFact label={t("salary")} description={t("salaryHint")}>
          {money(staff.salary)}
        </ProfileFact>
        <ProfileFact label={t("paymentStatus")} description={t("paymentStatusHint")}>
          {status ? (
            <Badge variant={statusLook[status as keyof typeof statusLook] ?? "secondary"}>{status}</Badge>
          ) : null}
        </ProfileFact>
        {showAmounts ? (
          <>
            <ProfileFact label={t("expectedAmount")}>{money(staff.expectedAmount)}</ProfileFact>
            <ProfileFact label={t("paidAmount")}>{money(staff.paidAmount)}</ProfileFact>
          </>
        ) : null}
        {staff.refDate ? (
          <ProfileFact label={t("refDate")} description={t("refDateHint")}>
            {staff.refDate}
          </ProfileFact>
        ) : null}
        <ProfileFact label={t("removeFromSchool")} description={t("removeFromSchoolHint")}>
          <Button variant="destructive" size="sm" onClick={() => setRemoving(true)}>
            <UserMinus aria-hidden />
            {t("removeFromSchool")}
          </Button>
        </ProfileFact>
      </ProfileFacts>
      <EditStaffDialog staff={staff} open={editing} onOpenChange={setEditing} onSaved={onSaved} />
      <AlertDialog open={removing} onOpenChange={setRemoving}>
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("removeFromSchool")}</AlertDialogTitle>
            <AlertDialogDescription>{t("removeDescription")}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>{t("cancel")}</AlertDialogCancel>
            <Button
              variant="destructive"
              disabled={removal.isPending}
              onClick={() =>
                removal.mutate(
                  { staffId: staff._id },
                  {
                    onSuccess: ({ succeeded }) => {
                      if (!succeeded) return;
                      setRemoving(false);
                      router.back();
                    },
                  },
                )
              }
            >
              {removal.isPending ? <Spinner /> : null}
              {t("removeFromSchool")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </div>
  );
}

/** Day/month/year, as French dates read. */
const dayMonthYear = (date: number | undefined) =>
  date === undefined ? "—" : new Date(date).toLocaleDateString("fr-FR");

function StaffPayments({ staffId }: { staffId: string }) {
  const t = useTranslations("staffProfile");
  const details = useReceiptDetails();
  const history = useReceiptHistory({
    operation: getStaffReceipts,
    bodyOf: (pagination) => ({ staffId, pagination }),
    key: staffId,
    firstPage: 20,
    nextPage: 20,
  });
  return (
    <>
      <PaymentHistory
        history={history}
        summary={[
          { label: t("totalAmount"), stat: "totalAmount" },
          { label: t("paymentOut"), stat: "totalFromSchoolToStaff" },
          { label: t("paymentIn"), stat: "totalFromStaffToSchool" },
        ]}
        isOutgoing={(receipt) => receipt.type !== "broker"}
        typeText={(receipt) => receipt.type ?? "—"}
        statusText={(receipt) => receipt.status ?? "—"}
        dateText={(receipt) => dayMonthYear(receipt.date)}
        lineText={(receipt) => receipt.note}
        showMethod={false}
        onOpen={(receipt) => details.open(receipt._id)}
      />
      <ReceiptDetailsDialog {...details.dialog} reading={historyReading} />
    </>
  );
}
