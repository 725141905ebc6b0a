import { isRecord } from "../records";
import { localStore } from "../storage/local-store";
import { storageKeys } from "../storage/storage-keys";
import { defaultSchoolConfig, schoolConfigs } from "./table";
import { isSchoolType, type SchoolConfig } from "./types";

const structures = ["flat", "grouped"];
const payments = ["modes", "elements", "none"];

/**
 * A `config` stored with an account is used only for a type this table does not know, so it is
 * checked before it is believed: a damaged one gives the default record.
 */
function storedConfig(value: unknown): SchoolConfig | undefined {
  if (!isRecord(value)) return undefined;
  if (!structures.includes(value.structure as string) || !payments.includes(value.payment as string)) {
    return undefined;
  }
  const grouped = value.structure === "grouped";
  const flag = (name: keyof SchoolConfig) => value[name] === true;
  const billing = value.billingEntity;
  const modes = Array.isArray(value.allowedModes) ? value.allowedModes : [];
  return {
    structure: grouped ? "grouped" : "flat",
    payment: value.payment as SchoolConfig["payment"],
    billingEntity: billing === "classroom" || billing === "group" ? billing : null,
    allowedModes: modes.filter(
      (mode): mode is SchoolConfig["allowedModes"][number] =>
        mode === "monthly" || mode === "sessional" || mode === "hourly",
    ),
    attendanceLevel: value.attendanceLevel === "day" ? "day" : "session",
    hasStudentPayments: flag("hasStudentPayments"),
    hasPaymentOut: flag("hasPaymentOut"),
    hasSubjects: flag("hasSubjects"),
    hasCanteen: flag("hasCanteen"),
    hasMarks: flag("hasMarks"),
    hasAttendance: flag("hasAttendance"),
    hasAcademicFraming: flag("hasAcademicFraming"),
    labels: { item: grouped ? "group" : "class" },
  };
}

/**
 * The configuration of an account record, of a type name, or the default. The table wins over a
 * stored `config`, which matters only for an account whose type is missing or unknown.
 */
export function resolveSchoolConfig(subject?: unknown): SchoolConfig {
  if (typeof subject === "string")
    return isSchoolType(subject) ? schoolConfigs[subject] : defaultSchoolConfig;
  if (!isRecord(subject)) return defaultSchoolConfig;
  if (isSchoolType(subject.schoolType)) return schoolConfigs[subject.schoolType];
  return storedConfig(subject.config) ?? defaultSchoolConfig;
}

/** What a student payment is attached to. */
export function billingEntityOf(subject?: unknown): "classroom" | "group" {
  const config = resolveSchoolConfig(subject);
  return config.billingEntity ?? (config.structure === "grouped" ? "group" : "classroom");
}

/** The configuration of the signed-in account in local storage. */
export function storedSchoolConfig(): SchoolConfig {
  const record = localStore.getJson(storageKeys.currentAccount);
  return record === null ? defaultSchoolConfig : resolveSchoolConfig(record);
}
