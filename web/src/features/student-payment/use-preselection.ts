"use client";

import type { PaymentItem, PaymentStudent } from "@kelto/contract";
import { useEffect, useRef } from "react";
import { useSearchClassrooms, useSearchStudentPayment } from "./operations";

/** The student and class a link names: `?student=<id>` and, with it, `&classroom=<id>`. */
export function preselectionOf(search: string): { studentId: string; classroomId: string | null } | null {
  const query = new URLSearchParams(search);
  const studentId = query.get("student")?.trim() ?? "";
  if (studentId === "") return null;
  const classroomId = query.get("classroom")?.trim() ?? "";
  return { studentId, classroomId: classroomId === "" ? null : classroomId };
}

/**
 * Reads the student (and class) named in the page's query (`search`) once, when the form opens; what
 * cannot be found is left unchosen.
 */
export function usePreselection(
  search: string,
  onStudent: (student: PaymentStudent) => void,
  onItem: (item: PaymentItem) => void,
): void {
  const findStudent = useSearchStudentPayment({ alert: false }).mutate;
  const findItem = useSearchClassrooms({ alert: false }).mutate;
  const done = useRef(false);
  const handlers = useRef({ onStudent, onItem });
  handlers.current = { onStudent, onItem };

  useEffect(() => {
    if (done.current) return;
    done.current = true;
    const wanted = preselectionOf(search);
    if (wanted === null) return;
    findStudent(
      { studentId: wanted.studentId },
      {
        onSuccess: ({ succeeded, reply }) => {
          const student = succeeded ? reply.payload?.students?.[0] : undefined;
          if (student === undefined) return;
          handlers.current.onStudent(student);
          if (wanted.classroomId === null) return;
          findItem(
            { studentId: student._id, classroomId: wanted.classroomId },
            {
              onSuccess: (found) => {
                const item = found.succeeded ? found.reply.payload?.items?.[0] : undefined;
                if (item !== undefined) handlers.current.onItem(item);
              },
            },
          );
        },
      },
    );
  }, [search, findStudent, findItem]);
}
