"use client";

import type { CalendarEvent } from "@kelto/contract";
import { type PointerEvent as ReactPointerEvent, useCallback, useEffect, useRef, useState } from "react";
import type { DropTarget } from "./calendar-range";

/** How far the pointer travels before a press on a chip becomes a drag rather than a click. */
const dragThreshold = 6;
/** A click this soon after a drag ended is the drag's own release. */
const clickAfterDrag = 400;

type Pressed = { event: CalendarEvent; x: number; y: number; dragging: boolean };

/** The drop target under a point: the nearest element marked with `data-drop-day`. */
function targetAt(x: number, y: number): { key: string; target: DropTarget } | null {
  const element = document.elementFromPoint(x, y)?.closest<HTMLElement>("[data-drop-day]");
  if (!element) return null;
  const day = Number(element.dataset.dropDay);
  if (!Number.isFinite(day)) return null;
  const hour = element.dataset.dropHour === undefined ? undefined : Number(element.dataset.dropHour);
  return {
    key: `${day}:${hour ?? ""}`,
    target: { day: new Date(day), hour, keepMinutes: element.dataset.dropKeepMinutes === "true" },
  };
}

/**
 * Dragging event chips onto day cells, hour cells and hour rows, with the pointer (mouse, pen or
 * touch). A press that travels is a drag and swallows the click that follows it.
 */
export function useChipDrag(onDrop: (event: CalendarEvent, target: DropTarget) => void) {
  const pressed = useRef<Pressed | null>(null);
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<string | null>(null);
  const endedAt = useRef(Number.NEGATIVE_INFINITY);
  const dropRef = useRef(onDrop);
  dropRef.current = onDrop;

  const finish = useCallback(() => {
    pressed.current = null;
    setDragged(null);
    setOver(null);
  }, []);

  useEffect(() => {
    const move = (pointer: PointerEvent) => {
      const press = pressed.current;
      if (press === null) return;
      if (!press.dragging && Math.hypot(pointer.clientX - press.x, pointer.clientY - press.y) < dragThreshold)
        return;
      if (!press.dragging) {
        press.dragging = true;
        setDragged(press.event._id);
      }
      pointer.preventDefault();
      setOver(targetAt(pointer.clientX, pointer.clientY)?.key ?? null);
    };
    const up = (pointer: PointerEvent) => {
      const press = pressed.current;
      if (press === null) return;
      if (press.dragging) {
        const found = targetAt(pointer.clientX, pointer.clientY);
        endedAt.current = performance.now();
        if (found) dropRef.current(press.event, found.target);
      }
      finish();
    };
    const cancel = () => finish();
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
    window.addEventListener("pointercancel", cancel);
    return () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
      window.removeEventListener("pointercancel", cancel);
    };
  }, [finish]);

  const start = useCallback((pointer: ReactPointerEvent, event: CalendarEvent) => {
    if (pointer.button !== 0) return;
    pressed.current = { event, x: pointer.clientX, y: pointer.clientY, dragging: false };
  }, []);

  /** True for the click that ends a drag: it is not a click on the chip or the cell under it. */
  const endsDrag = useCallback(() => performance.now() - endedAt.current < clickAfterDrag, []);

  return { start, dragged, over, endsDrag };
}
