"use client";

import { useEffect } from "react";
import { dashboardReads } from "@/features/dashboard/first-reads";
import { type PageReads, readPageAhead } from "@/lib/request";

const pageReads: PageReads = { "/u/dashboard/": dashboardReads };

/**
 * Sends the opening page's first reads as soon as the page is live, while the signed-in shell is
 * still to be drawn: the page then finds their replies on the way instead of asking once it is
 * on screen. A visitor without a token sends nothing.
 */
export function ReadsAhead() {
  useEffect(() => readPageAhead(window.location.pathname, pageReads), []);
  return null;
}
