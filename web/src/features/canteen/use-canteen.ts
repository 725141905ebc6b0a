"use client";

import { createCanteen, deleteCanteen, editCanteen, getCanteen, type MenuItem } from "@kelto/contract";
import { useCallback, useEffect, useState } from "react";
import { useOperation } from "@/lib/request";

/** The school's menu items, read on mount and again after every change. */
export function useCanteenMenu() {
  const [items, setItems] = useState<MenuItem[]>([]);
  const [loaded, setLoaded] = useState(false);
  const { mutate, isPending } = useOperation(getCanteen, {
    alert: false,
    actions: {
      onSuccess: (payload) => {
        setItems(payload?.cantines ?? []);
        setLoaded(true);
      },
      onUnsuccessful: () => setLoaded(true),
      onError: () => setLoaded(true),
    },
  });
  const reload = useCallback(() => mutate({}), [mutate]);
  useEffect(reload, [reload]);
  return { items, isLoading: isPending && !loaded, reload };
}

/** The three changes of a menu item; each shows the server's word and reloads the list on success. */
export function useMenuChanges(onChanged: () => void) {
  const actions = { onSuccess: onChanged };
  return {
    create: useOperation(createCanteen, { actions }),
    edit: useOperation(editCanteen, { actions }),
    remove: useOperation(deleteCanteen, { actions }),
  };
}
