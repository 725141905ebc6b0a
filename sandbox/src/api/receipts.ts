import type { Receipt, ReceiptFilters, StatItem } from "@kelto/contract";
import { and, desc, eq, gte, inArray, lt, lte, or, type SQL, sql } from "drizzle-orm";
import { roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { enrolments, people, receipts } from "../database/schema";
import type { Locale } from "../messages";
import type { Call, Reply } from "./context";
import { decodeCursor, encodeCursor } from "./notifications";
import { containing } from "./person-search";
import { schoolTexts } from "./school-texts";

type ReceiptRow = typeof receipts.$inferSelect;

const receiptMissing = (locale: Locale) =>
  ({
    en: "This receipt does not exist, or belongs to another school.",
    fr: "Ce reçu n'existe pas, ou appartient à une autre école.",
    ar: "هذا الوصل غير موجود، أو يخص مدرسة أخرى.",
  })[locale];

/** The conditions of the list's filters and keyword, beside the school's own receipts. */
function conditions(schoolId: string, keyword: string, filters: ReceiptFilters | undefined): SQL | undefined {
  const words = keyword.trim();
  const pattern = containing(words);
  const range = filters?.dateRange;
  const amounts = filters?.amountRange;
  return and(
    eq(receipts.schoolId, schoolId),
    filters?.status === undefined ? undefined : eq(receipts.status, filters.status),
    filters?.type === undefined ? undefined : eq(receipts.type, filters.type),
    range === undefined ? undefined : and(gte(receipts.date, range.start), lte(receipts.date, range.end)),
    amounts === undefined ? undefined : gte(receipts.value, amounts.min),
    amounts === undefined || amounts.max === null ? undefined : lte(receipts.value, amounts.max),
    words === ""
      ? undefined
      : or(
          sql`${receipts.senderName} like ${pattern} escape '\\'`,
          sql`${receipts.receiverName} like ${pattern} escape '\\'`,
          sql`coalesce(${receipts.title}, '') like ${pattern} escape '\\'`,
          // "#3F9A1C", the short id a receipt shows, finds it too.
          sql`${receipts.id} like ${`${containing(words.replace(/^#/, "")).slice(1)}`} escape '\\'`,
        ),
  );
}

/** What the money paid for, as a word of the interface's catalogue. */
function paidAssetOf(row: ReceiptRow, enrolled: Map<string, "classroom" | "group">): string | null {
  if (row.paidAsset !== null) return row.paidAsset;
  if (row.type === "vendor") return "packPayment";
  const unit = row.enrolmentId === null ? undefined : enrolled.get(row.enrolmentId);
  if (unit === "group") return "groupPayment";
  if (unit === "classroom") return "classroomPayment";
  return null;
}

/** The receipts as the platform describes them: a party that is a person carries their current name. */
export function described(db: Queries, rows: readonly ReceiptRow[]): Receipt[] {
  const personIds = [
    ...new Set(rows.flatMap((row) => [row.senderId, row.receiverId]).filter((id) => id !== null)),
  ];
  const persons = new Map(
    personIds.length === 0
      ? []
      : db
          .select({ id: people.id, name: people.name, last: people.last })
          .from(people)
          .where(inArray(people.id, personIds))
          .all()
          .map((person) => [person.id, person]),
  );
  const enrolmentIds = [...new Set(rows.map((row) => row.enrolmentId).filter((id) => id !== null))];
  const enrolled = new Map<string, "classroom" | "group">(
    enrolmentIds.length === 0
      ? []
      : db
          .select({ id: enrolments.id, groupId: enrolments.groupId })
          .from(enrolments)
          .where(inArray(enrolments.id, enrolmentIds))
          .all()
          .map((row) => [row.id, row.groupId === null ? "classroom" : "group"]),
  );
  const party = (id: string | null, name: string) => {
    const person = id === null ? undefined : persons.get(id);
    return person === undefined ? name : { _id: person.id, name: person.name, last: person.last };
  };
  return rows.map((row) => ({
    _id: row.id,
    value: row.value,
    date: row.date,
    status: row.status,
    type: row.type,
    subType: row.subType,
    gateway: row.gateway,
    paidAsset: paidAssetOf(row, enrolled),
    assest: row.title === null ? null : { title: row.title },
    duration: row.duration,
    sender: party(row.senderId, row.senderName),
    receiver: party(row.receiverId, row.receiverName),
    senderName: row.senderName,
    receiverName: row.receiverName,
    note: row.note,
  }));
}

/** The four tiles above the list: how many receipts, how they ended, and the money that came in. */
function statistics(db: Queries, schoolId: string): StatItem[] {
  const figures = db
    .select({
      total: sql<number>`count(*)`,
      successful: sql<number>`coalesce(sum(${receipts.status} = 'success'), 0)`,
      amount: sql<number>`coalesce(sum(case when ${receipts.status} = 'success' and ${receipts.type} = 'broker' then ${receipts.value} else 0 end), 0)`,
    })
    .from(receipts)
    .where(eq(receipts.schoolId, schoolId))
    .get();
  const total = figures?.total ?? 0;
  const successful = figures?.successful ?? 0;
  return [
    { title: "total_amount", value: roundMoney(figures?.amount ?? 0), valueType: "currency" },
    { title: "total_transactions", value: total },
    { title: "successful_transactions", value: successful },
    { title: "pending_failed_transactions", value: total - successful },
  ];
}

export function getReceipts({
  body,
  context,
}: Call<"/payment/get-receipts">): Reply<"/payment/get-receipts"> {
  const { db, schoolId } = context;
  if ("statsOnly" in body) return { status: "success", payload: { stats: statistics(db, schoolId) } };
  const { pagination, keyword, filters } = body;
  let after: { createdAt: number; id: string } | undefined;
  if (pagination.cursor !== null) {
    after = decodeCursor(pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const rows = db
    .select()
    .from(receipts)
    .where(
      and(
        conditions(schoolId, keyword ?? "", filters),
        after === undefined
          ? undefined
          : or(
              lt(receipts.date, after.createdAt),
              and(eq(receipts.date, after.createdAt), lt(receipts.id, after.id)),
            ),
      ),
    )
    .orderBy(desc(receipts.date), desc(receipts.id))
    .limit(pagination.numItems + 1)
    .all();
  const page = rows.slice(0, pagination.numItems);
  const last = page.at(-1);
  const isDone = rows.length <= pagination.numItems || last === undefined;
  return {
    status: "success",
    payload: {
      receipts: described(db, page),
      cursor: isDone ? null : encodeCursor({ createdAt: last.date, id: last.id }),
      isDone,
    },
  };
}

export function getReceipt({ body, context }: Call<"/payment/get-receipt">): Reply<"/payment/get-receipt"> {
  const row = context.db
    .select()
    .from(receipts)
    .where(and(eq(receipts.id, body.receiptId), eq(receipts.schoolId, context.schoolId)))
    .get();
  if (row === undefined) return { status: "error", message: receiptMissing(context.locale) };
  const [receipt] = described(context.db, [row]);
  return { status: "success", payload: { receipt } };
}
