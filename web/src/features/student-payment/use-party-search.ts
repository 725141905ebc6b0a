"use client";

import type { PaymentItem, PaymentStudent } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import { useSearchClassrooms, useSearchStudentPayment } from "./operations";

const firstPage = (numItems: number) => ({ numItems, cursor: null });

/** What a search box shows: the text, what was found for it, and whether a search is running. */
export type SearchState<Result> = {
  text: string;
  results: Result[];
  searching: boolean;
  type: (text: string) => void;
  reset: () => void;
};

/**
 * Students by name once the text is longer than `shortest` characters. A reply to an older text
 * never replaces the results for what is typed now.
 */
export function useStudentSearch(shortest: number): SearchState<PaymentStudent> {
  const search = useSearchStudentPayment({ alert: false });
  const [text, setText] = useState("");
  const [results, setResults] = useState<PaymentStudent[]>([]);
  const latest = useRef("");

  function type(next: string) {
    setText(next);
    latest.current = next;
    const keyword = next.trim();
    if (keyword.length <= shortest) {
      setResults([]);
      return;
    }
    search.mutate(
      { keyword, pagination: firstPage(15) },
      {
        onSuccess: ({ succeeded, reply }) => {
          if (succeeded && latest.current === next) setResults(reply.payload?.students ?? []);
        },
      },
    );
  }

  function reset() {
    latest.current = "";
    setText("");
    setResults([]);
  }

  return { text, results, searching: search.isPending, type, reset };
}

const shortestClassSearch = 3;

/**
 * The classes offered for the chosen student: their own classes while the text is short, the
 * school's classes matching it beyond 3 characters.
 */
export function useClassSearch(studentId: string | null): SearchState<PaymentItem> {
  const search = useSearchClassrooms({ alert: false });
  const enrolledSearch = useSearchClassrooms({ alert: false });
  const [text, setText] = useState("");
  const [found, setFound] = useState<PaymentItem[]>([]);
  const [enrolled, setEnrolled] = useState<PaymentItem[]>([]);
  const latest = useRef("");
  const currentStudent = useRef(studentId);
  const loadEnrolled = enrolledSearch.mutate;

  useEffect(() => {
    currentStudent.current = studentId;
    setEnrolled([]);
    setFound([]);
    setText("");
    latest.current = "";
    if (studentId === null) return;
    loadEnrolled(
      { enrolledOnly: true, keyword: "", studentId, pagination: firstPage(50) },
      {
        onSuccess: ({ succeeded, reply }) => {
          if (succeeded && currentStudent.current === studentId) setEnrolled(reply.payload?.items ?? []);
        },
      },
    );
  }, [studentId, loadEnrolled]);

  const type = useCallback(
    (next: string) => {
      setText(next);
      latest.current = next;
      const keyword = next.trim();
      if (studentId === null || keyword.length <= shortestClassSearch) {
        setFound([]);
        return;
      }
      search.mutate(
        { keyword, studentId, pagination: firstPage(15) },
        {
          onSuccess: ({ succeeded, reply }) => {
            if (succeeded && latest.current === next && currentStudent.current === studentId)
              setFound(reply.payload?.items ?? []);
          },
        },
      );
    },
    [search, studentId],
  );

  const reset = useCallback(() => {
    latest.current = "";
    setText("");
    setFound([]);
  }, []);

  const short = text.trim().length <= shortestClassSearch;
  return {
    text,
    results: short ? enrolled : found,
    searching: short ? enrolledSearch.isPending : search.isPending,
    type,
    reset,
  };
}
