export { StaffPage } from "./staff-page";
export { StaffProfile } from "./staff-profile";
export { StaffRegistration } from "./staff-registration";
