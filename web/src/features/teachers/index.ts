export { TeacherProfile } from "./teacher-profile";
export { TeacherRegistration } from "./teacher-registration";
export { TeachersPage } from "./teachers-page";
