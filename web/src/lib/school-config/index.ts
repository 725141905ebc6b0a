export { registrationOrder, schoolTypeLabelKey } from "./labels";
export { billingEntityOf, resolveSchoolConfig, storedSchoolConfig } from "./resolve";
export { configVersion, defaultSchoolConfig, schoolConfigs } from "./table";
export { isSchoolType, type PaymentMode, type SchoolConfig, type SchoolType, schoolTypes } from "./types";
export { type SchoolConfigState, useSchoolConfig } from "./use-school-config";
