"use client";

import { useRef } from "react";

type AutoFocusHandler = (event: Event) => void;

/**
 * A modal gives the focus back to its trigger when it closes. Many of ours have none: a scan, a
 * reply or a menu item opens them. These handlers remember what had the focus as the modal opened
 * and give it back to that, so that a keyboard user goes on where they were; a modal whose opener
 * has gone meanwhile leaves the focus to its trigger, if any.
 */
export function useFocusReturn(handlers: {
  onOpenAutoFocus?: AutoFocusHandler;
  onCloseAutoFocus?: AutoFocusHandler;
}) {
  const opener = useRef<Element | null>(null);
  return {
    onOpenAutoFocus(event: Event) {
      opener.current = document.activeElement;
      handlers.onOpenAutoFocus?.(event);
    },
    onCloseAutoFocus(event: Event) {
      handlers.onCloseAutoFocus?.(event);
      const back = opener.current;
      opener.current = null;
      if (event.defaultPrevented || !(back instanceof HTMLElement) || !back.isConnected) return;
      if (back === document.body || back.matches(":disabled")) return;
      event.preventDefault();
      back.focus({ preventScroll: true });
    },
  };
}
