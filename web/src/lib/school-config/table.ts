import type { SchoolConfig, SchoolType } from "./types";

/** The version of this table, stored beside the record copied into the session. */
export const configVersion = 2;

const everyType = { hasPaymentOut: true, hasMarks: true, hasAttendance: true } as const;

const flatClasses = { structure: "flat", labels: { item: "class" } } as const;
const groups = { structure: "grouped", hasSubjects: true, labels: { item: "group" } } as const;

export const schoolConfigs: Readonly<Record<SchoolType, SchoolConfig>> = {
  support: {
    ...everyType,
    ...flatClasses,
    payment: "modes",
    billingEntity: "classroom",
    allowedModes: ["monthly", "sessional", "hourly"],
    attendanceLevel: "session",
    hasStudentPayments: true,
    hasSubjects: false,
    hasCanteen: false,
    hasAcademicFraming: true,
  },
  language: {
    ...everyType,
    ...flatClasses,
    payment: "elements",
    billingEntity: "classroom",
    allowedModes: [],
    attendanceLevel: "session",
    hasStudentPayments: true,
    hasSubjects: false,
    hasCanteen: false,
    hasAcademicFraming: false,
  },
  formation: {
    ...everyType,
    ...groups,
    payment: "elements",
    billingEntity: "group",
    allowedModes: [],
    attendanceLevel: "session",
    hasStudentPayments: true,
    hasCanteen: true,
    hasAcademicFraming: false,
  },
  private: {
    ...everyType,
    ...groups,
    payment: "elements",
    billingEntity: "group",
    allowedModes: [],
    attendanceLevel: "day",
    hasStudentPayments: true,
    hasCanteen: true,
    hasAcademicFraming: true,
  },
  preschool: {
    ...everyType,
    ...groups,
    payment: "modes",
    billingEntity: "group",
    allowedModes: ["monthly"],
    attendanceLevel: "day",
    hasStudentPayments: true,
    hasCanteen: true,
    hasAcademicFraming: false,
  },
  public: {
    ...everyType,
    ...groups,
    payment: "none",
    billingEntity: null,
    allowedModes: [],
    attendanceLevel: "session",
    hasStudentPayments: false,
    hasCanteen: true,
    hasAcademicFraming: true,
  },
  university: {
    ...everyType,
    ...groups,
    payment: "none",
    billingEntity: null,
    allowedModes: [],
    attendanceLevel: "session",
    hasStudentPayments: false,
    hasCanteen: false,
    hasAcademicFraming: true,
  },
  "private-university": {
    ...everyType,
    ...groups,
    payment: "elements",
    billingEntity: "group",
    allowedModes: [],
    attendanceLevel: "day",
    hasStudentPayments: true,
    hasCanteen: true,
    hasAcademicFraming: true,
  },
};

export const defaultSchoolConfig: SchoolConfig = schoolConfigs.support;
