export { BranchProfile } from "./branch-profile";
export { BranchRegistration } from "./branch-registration";
export { BranchesPage } from "./branches-page";
