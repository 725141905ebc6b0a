export { StudentProfilePage } from "./student-profile-page";
