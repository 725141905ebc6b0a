import type { PaymentStudent, StudentPlan } from "@kelto/contract";
import { and, desc, eq, inArray, isNull, or, sql } from "drizzle-orm";
import type { Queries } from "../database/open";
import { enrolments, type PersonRow, paymentRequests, people, receipts, schools } from "../database/schema";
import { paymentText } from "../payments/payment-texts";
import { type PaymentSetting, paymentItemOf, paymentUnits } from "../payments/payment-units";
import { platformPacks } from "../payments/platform-packs";
import { recordPayment } from "../payments/record-payment";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { containing } from "./person-search";
import { described } from "./receipts";

const day = 86_400_000;

function settingOf(context: SchoolContext): PaymentSetting {
  const school = context.db
    .select({ type: schools.schoolType })
    .from(schools)
    .where(eq(schools.id, context.schoolId))
    .get();
  const shape = schoolShapes[school?.type ?? "support"];
  return {
    schoolId: context.schoolId,
    structure: shape.structure,
    charges: shape.payment,
    now: context.now(),
  };
}

// A search's cursor is the position of the next result, so "Load More" goes on where the page ended.
const encodeOffset = (offset: number) => Buffer.from(String(offset)).toString("base64url");
function decodeOffset(cursor: string | null): number {
  if (cursor === null) return 0;
  const offset = Number(Buffer.from(cursor, "base64url").toString("utf8"));
  return Number.isSafeInteger(offset) && offset > 0 ? offset : 0;
}

function pageOf<Row>(rows: Row[], pagination: { cursor: string | null; numItems: number }) {
  const start = decodeOffset(pagination.cursor);
  const end = start + pagination.numItems;
  return { page: rows.slice(start, end), cursor: end < rows.length ? encodeOffset(end) : null };
}

/** The school's present student with this id. */
function presentStudent(db: Queries, schoolId: string, studentId: string): PersonRow | undefined {
  return db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.id, studentId),
        eq(people.kind, "student"),
        isNull(people.leftAt),
      ),
    )
    .get();
}

/** The platform plan of the student: the last pack bought for them, running from its payment. */
function planOf(db: Queries, schoolId: string, studentId: string): StudentPlan | null {
  const bought = db
    .select()
    .from(receipts)
    .where(
      and(
        eq(receipts.schoolId, schoolId),
        eq(receipts.type, "vendor"),
        eq(receipts.status, "success"),
        eq(receipts.senderId, studentId),
      ),
    )
    .orderBy(desc(receipts.date))
    .get();
  if (bought === undefined) return { offer: "free", startDate: null, endDate: null };
  return {
    offer: bought.subType ?? "basic",
    startDate: bought.date,
    endDate: bought.duration === null ? null : bought.date + bought.duration * day,
  };
}

function studentOf(db: Queries, context: SchoolContext, person: PersonRow): PaymentStudent {
  const enrolled = db
    .select({ id: enrolments.id })
    .from(enrolments)
    .where(and(eq(enrolments.schoolId, context.schoolId), eq(enrolments.studentId, person.id)))
    .limit(1)
    .get();
  return {
    _id: person.id,
    name: person.name,
    last: person.last,
    profilePicture: person.profilePicture ?? publicUrl(context.origins.storage, defaultPictureName),
    isConnected: enrolled !== undefined,
    paymentStatus: planOf(db, context.schoolId, person.id),
  };
}

export function searchStudentPayment({
  body,
  context,
}: Call<"/payment/search-student-payment">): Reply<"/payment/search-student-payment"> {
  const { db, schoolId } = context;
  if ("studentId" in body) {
    const person = presentStudent(db, schoolId, body.studentId);
    return {
      status: "success",
      payload: { students: person === undefined ? [] : [studentOf(db, context, person)] },
    };
  }
  const words = body.keyword.trim();
  const pattern = containing(words);
  const rows = db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, "student"),
        isNull(people.leftAt),
        words === ""
          ? undefined
          : or(
              sql`(${people.name} || ' ' || ${people.last}) like ${pattern} escape '\\'`,
              sql`(${people.last} || ' ' || ${people.name}) like ${pattern} escape '\\'`,
              sql`${people.username} like ${pattern} escape '\\'`,
            ),
      ),
    )
    .orderBy(people.name, people.last, people.id)
    .all();
  const { page, cursor } = pageOf(rows, body.pagination);
  return {
    status: "success",
    payload: { students: page.map((person) => studentOf(db, context, person)), cursor },
  };
}

export function searchClassrooms({
  body,
  context,
}: Call<"/payment/search-classrooms">): Reply<"/payment/search-classrooms"> {
  const { db } = context;
  const setting = settingOf(context);
  if ("classroomId" in body) {
    const units = paymentUnits(db, setting, { unitId: body.classroomId });
    return {
      status: "success",
      payload: { items: units.map((unit) => paymentItemOf(db, setting, unit, body.studentId)) },
    };
  }
  let units = paymentUnits(db, setting, { keyword: body.keyword });
  if (body.enrolledOnly === true && body.studentId !== undefined) {
    const studentId = body.studentId;
    const enrolled = new Set(
      db
        .select({ classroomId: enrolments.classroomId, groupId: enrolments.groupId })
        .from(enrolments)
        .where(and(eq(enrolments.schoolId, setting.schoolId), eq(enrolments.studentId, studentId)))
        .all()
        .map((row) => row.groupId ?? row.classroomId),
    );
    units = units.filter((unit) => enrolled.has(unit.id));
  }
  const { page, cursor } = pageOf(units, body.pagination);
  return {
    status: "success",
    payload: { items: page.map((unit) => paymentItemOf(db, setting, unit, body.studentId)), cursor },
  };
}

export function getPacks({ body }: Call<"/payment/get-packs">): Reply<"/payment/get-packs"> {
  // Every platform pack is active and none is a family pack; the wizard picks by privacy itself.
  const wanted = body.isFamily === true || body.isActive === false ? [] : platformPacks;
  return { status: "success", payload: { packs: [...wanted] } };
}

export function createPayment({
  body,
  context,
}: Call<"/payment/create-payment">): Reply<"/payment/create-payment"> {
  return context.db.transaction((db): Reply<"/payment/create-payment"> => {
    const setting = settingOf(context);
    const { requestId } = body;
    if (requestId !== undefined) {
      const earlier = db
        .select({ receiptIds: paymentRequests.receiptIds })
        .from(paymentRequests)
        .where(and(eq(paymentRequests.schoolId, setting.schoolId), eq(paymentRequests.requestId, requestId)))
        .get();
      if (earlier !== undefined) {
        const rows =
          earlier.receiptIds.length === 0
            ? []
            : db.select().from(receipts).where(inArray(receipts.id, earlier.receiptIds)).all();
        return {
          status: "success",
          message: paymentText(
            context.locale,
            setting.charges === "none" ? "studentEnrolled" : "paymentRecorded",
          ),
          payload: { receiptsDetails: described(db, rows) },
        };
      }
    }
    const student = presentStudent(db, setting.schoolId, body.studentId);
    if (student === undefined)
      return { status: "error", message: paymentText(context.locale, "studentNotFound") };
    let unit: ReturnType<typeof paymentUnits>[number] | undefined;
    if (body.itemId !== "") {
      const expected = setting.structure === "grouped" ? "group" : "classroom";
      unit = body.itemType === expected ? paymentUnits(db, setting, { unitId: body.itemId })[0] : undefined;
      if (unit === undefined)
        return { status: "error", message: paymentText(context.locale, "unitNotFound") };
    }
    const outcome = recordPayment(db, setting, body, { student, schoolName: context.account.name }, unit);
    if ("refused" in outcome)
      return { status: "error", message: paymentText(context.locale, outcome.refused) };
    if (requestId !== undefined)
      db.insert(paymentRequests)
        .values({
          schoolId: setting.schoolId,
          requestId,
          receiptIds: outcome.receipts.map((row) => row.id),
          createdAt: setting.now,
        })
        .run();
    return {
      status: "success",
      message: paymentText(
        context.locale,
        setting.charges === "none" ? "studentEnrolled" : "paymentRecorded",
      ),
      payload: { receiptsDetails: described(db, outcome.receipts) },
    };
  });
}
