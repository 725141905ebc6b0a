import type { z } from "zod";
import { attendance } from "./attendance";
import { attendanceSheet } from "./attendance-sheet";
import { auth } from "./auth";
import { branches } from "./branches";
import { calendar } from "./calendar";
import { canteen } from "./canteen";
import { classDetail } from "./class-detail";
import { classEditor } from "./class-editor";
import { classroom } from "./classroom";
import { classroomList } from "./classroom-list";
import { common } from "./common";
import { contact } from "./contact";
import { dashboard } from "./dashboard";
import { fingerprint } from "./fingerprint";
import { inbox } from "./inbox";
import { markOperations } from "./marks";
import { notificationOperations } from "./notifications";
import { type Access, indexByPath } from "./operation";
import { ownProfile } from "./own-profile";
import { parents } from "./parents";
import { paymentOut } from "./payment-out";
import { postOperations } from "./posts";
import { profile } from "./profile";
import { receiptOperations } from "./receipts";
import { staff } from "./staff";
import { studentPayment } from "./student-payment";
import { studentProfile } from "./student-profile";
import { students } from "./students";
import { studentsCreate } from "./students-create";
import { teachers } from "./teachers";

export * from "./account";
export * from "./attendance";
export * from "./attendance-sheet";
export * from "./auth";
export * from "./branches";
export * from "./calendar";
export * from "./canteen";
export * from "./class-detail";
export * from "./class-editor";
export * from "./class-unit";
export * from "./classroom";
export * from "./classroom-list";
export * from "./common";
export * from "./contact";
export * from "./dashboard";
export * from "./envelope";
export * from "./fingerprint";
export * from "./inbox";
export * from "./location";
export * from "./marks";
export * from "./notifications";
export * from "./operation";
export * from "./own-profile";
export * from "./parents";
export * from "./payment-out";
export * from "./posts";
export * from "./profile";
export * from "./receipts";
export * from "./school-types";
export * from "./staff";
export * from "./student-payment";
export * from "./student-profile";
export * from "./students";
export * from "./students-create";
export * from "./teachers";

/** Every operation the platform serves, by path. */
export const operations = indexByPath(
  ...auth,
  ...common,
  ...contact,
  ...notificationOperations,
  ...classroom,
  ...attendance,
  ...fingerprint,
  ...students,
  ...studentsCreate,
  ...ownProfile,
  ...teachers,
  ...paymentOut,
  ...parents,
  ...staff,
  ...branches,
  ...profile,
  ...studentProfile,
  ...receiptOperations,
  ...dashboard,
  ...canteen,
  ...classroomList,
  ...classEditor,
  ...calendar,
  ...studentPayment,
  ...inbox,
  ...attendanceSheet,
  ...markOperations,
  ...classDetail,
  ...postOperations,
);

export type Operations = typeof operations;
export type OperationPath = keyof Operations;

/** What a caller sends to the operation at `Path`. */
export type BodyOf<Path extends OperationPath> = z.input<Operations[Path]["body"]>;
/** What the operation at `Path` answers. */
export type ReplyOf<Path extends OperationPath> = z.output<Operations[Path]["reply"]>;

/** The context a server gives a handler, per access level. */
export type Contexts = Record<Access, unknown>;

/** What a handler of the operation at `Path` is given: the validated body and the server's context. */
export type HandlerRequest<Path extends OperationPath, Given extends Contexts> = {
  body: z.output<Operations[Path]["body"]>;
  context: Given[Operations[Path]["access"]];
};

/** What a handler of the operation at `Path` returns; the server checks it against the contract. */
export type HandlerReply<Path extends OperationPath> = z.input<Operations[Path]["reply"]>;

type Handler<Path extends OperationPath, Given extends Contexts> = (
  request: HandlerRequest<Path, Given>,
) => HandlerReply<Path> | Promise<HandlerReply<Path>>;

/** One handler for every operation: a server that misses one, or answers a wrong field, fails to compile. */
export type Handlers<Given extends Contexts> = {
  [Path in OperationPath]: Handler<Path, Given>;
};
