export { ParentProfile } from "./parent-profile";
export { ParentRegistration } from "./parent-registration";
export { ParentsPage } from "./parents-page";
