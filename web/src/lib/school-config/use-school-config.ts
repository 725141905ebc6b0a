"use client";

import { useEffect, useState } from "react";
import { localStore } from "../storage/local-store";
import { storageKeys } from "../storage/storage-keys";
import { storedSchoolConfig } from "./resolve";
import { defaultSchoolConfig } from "./table";
import { isSchoolType, type SchoolConfig, type SchoolType } from "./types";

export type SchoolConfigState = { config: SchoolConfig; schoolType: SchoolType | null; isResolved: boolean };

const unresolved: SchoolConfigState = { config: defaultSchoolConfig, schoolType: null, isResolved: false };

function storedSchoolType(): SchoolType | null {
  const record = localStore.getJson(storageKeys.currentAccount);
  const type =
    typeof record === "object" && record !== null ? (record as { schoolType?: unknown }).schoolType : null;
  return isSchoolType(type) ? type : null;
}

/**
 * The signed-in school's configuration. The first render (also the build's) has the default and
 * `isResolved` false; storage is read once after mount, as an account switch reloads the page.
 */
export function useSchoolConfig(): SchoolConfigState {
  const [state, setState] = useState(unresolved);
  useEffect(() => {
    setState({ config: storedSchoolConfig(), schoolType: storedSchoolType(), isResolved: true });
  }, []);
  return state;
}
