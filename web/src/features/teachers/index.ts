export { TeacherRegistration } from "./teacher-registration";
export { TeachersPage } from "./teachers-page";
