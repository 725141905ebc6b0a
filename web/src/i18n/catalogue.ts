import type AttendanceScanner from "../../messages/en/AttendanceScanner.json";
import type accountVerification from "../../messages/en/account-verification.json";
import type appUpdate from "../../messages/en/appUpdate.json";
import type badges from "../../messages/en/badges.json";
import type calendar from "../../messages/en/calendar.json";
import type canteen from "../../messages/en/canteen.json";
import type classDetail from "../../messages/en/classDetail.json";
import type classes from "../../messages/en/classes.json";
import type classMarks from "../../messages/en/classMarks.json";
import type classPosts from "../../messages/en/classPosts.json";
import type connectivity from "../../messages/en/connectivity.json";
import type contactForm from "../../messages/en/contactForm.json";
import type createParent from "../../messages/en/createParent.json";
import type createSchool from "../../messages/en/createSchool.json";
import type createStaff from "../../messages/en/createStaff.json";
import type createTeacher from "../../messages/en/createTeacher.json";
import type createUser from "../../messages/en/createUser.json";
import type dashboard from "../../messages/en/dashboard.json";
import type desktopRelease from "../../messages/en/desktopRelease.json";
import type feedback from "../../messages/en/feedback.json";
import type fingerprint from "../../messages/en/fingerprint.json";
import type general from "../../messages/en/general.json";
import type inbox from "../../messages/en/inbox.json";
import type Login from "../../messages/en/Login.json";
import type landing from "../../messages/en/landing.json";
import type listsTable from "../../messages/en/listsTable.json";
import type locales from "../../messages/en/locales.json";
import type notifications from "../../messages/en/notifications.json";
import type parentProfile from "../../messages/en/parentProfile.json";
import type parents from "../../messages/en/parents.json";
import type paymentOut from "../../messages/en/paymentOut.json";
import type payments from "../../messages/en/payments.json";
import type pinProtection from "../../messages/en/pinProtection.json";
import type profile from "../../messages/en/profile.json";
import type profileDropdown from "../../messages/en/profileDropdown.json";
import type publicSite from "../../messages/en/publicSite.json";
import type Register from "../../messages/en/Register.json";
import type resetPassword from "../../messages/en/reset-password.json";
import type schools from "../../messages/en/schools.json";
import type schoolTypes from "../../messages/en/schoolTypes.json";
import type settings from "../../messages/en/settings.json";
import type sideBar from "../../messages/en/side-bar.json";
import type staff from "../../messages/en/staff.json";
import type staffProfile from "../../messages/en/staffProfile.json";
import type studentPayment from "../../messages/en/studentPayment.json";
import type studentProfile from "../../messages/en/studentProfile.json";
import type students from "../../messages/en/students.json";
import type sudents from "../../messages/en/sudents.json";
import type teacherProfile from "../../messages/en/teacherProfile.json";
import type teachers from "../../messages/en/teachers.json";
import type userDocuments from "../../messages/en/userDocuments.json";
import type userProfile from "../../messages/en/userProfile.json";
import type { Locale } from "./routing";

// One file per namespace and locale under messages/; a locale's catalogue is all of them.
// The English files give the shape; a test holds the other locales to the same keys.
export type Catalogue = {
  publicSite: typeof publicSite;
  landing: typeof landing;
  contactForm: typeof contactForm;
  desktopRelease: typeof desktopRelease;
  connectivity: typeof connectivity;
  dashboard: typeof dashboard;
  "side-bar": typeof sideBar;
  profileDropdown: typeof profileDropdown;
  profile: typeof profile;
  notifications: typeof notifications;
  feedback: typeof feedback;
  appUpdate: typeof appUpdate;
  Login: typeof Login;
  Register: typeof Register;
  "reset-password": typeof resetPassword;
  "account-verification": typeof accountVerification;
  general: typeof general;
  listsTable: typeof listsTable;
  locales: typeof locales;
  pinProtection: typeof pinProtection;
  schoolTypes: typeof schoolTypes;
  settings: typeof settings;
  students: typeof students;
  sudents: typeof sudents;
  AttendanceScanner: typeof AttendanceScanner;
  fingerprint: typeof fingerprint;
  createUser: typeof createUser;
  badges: typeof badges;
  teachers: typeof teachers;
  createTeacher: typeof createTeacher;
  paymentOut: typeof paymentOut;
  teacherProfile: typeof teacherProfile;
  userProfile: typeof userProfile;
  userDocuments: typeof userDocuments;
  studentProfile: typeof studentProfile;
  payments: typeof payments;
  calendar: typeof calendar;
  studentPayment: typeof studentPayment;
  canteen: typeof canteen;
  classes: typeof classes;
  parents: typeof parents;
  createParent: typeof createParent;
  parentProfile: typeof parentProfile;
  staff: typeof staff;
  createStaff: typeof createStaff;
  staffProfile: typeof staffProfile;
  schools: typeof schools;
  createSchool: typeof createSchool;
  inbox: typeof inbox;
  classDetail: typeof classDetail;
  classMarks: typeof classMarks;
  classPosts: typeof classPosts;
};

export const namespaces = [
  "publicSite",
  "landing",
  "contactForm",
  "desktopRelease",
  "connectivity",
  "dashboard",
  "side-bar",
  "profileDropdown",
  "notifications",
  "feedback",
  "appUpdate",
  "Login",
  "Register",
  "reset-password",
  "account-verification",
  "general",
  "listsTable",
  "locales",
  "pinProtection",
  "schoolTypes",
  "settings",
  "students",
  "sudents",
  "AttendanceScanner",
  "fingerprint",
  "createUser",
  "badges",
  "profile",
  "teachers",
  "createTeacher",
  "paymentOut",
  "teacherProfile",
  "userProfile",
  "userDocuments",
  "studentProfile",
  "payments",
  "calendar",
  "studentPayment",
  "canteen",
  "classes",
  "parents",
  "createParent",
  "parentProfile",
  "staff",
  "createStaff",
  "staffProfile",
  "schools",
  "createSchool",
  "inbox",
  "classDetail",
  "classMarks",
  "classPosts",
] as const satisfies readonly (keyof Catalogue)[];

export async function loadCatalogue(locale: Locale): Promise<Catalogue> {
  const entries = await Promise.all(
    namespaces.map(async (namespace) => {
      const file: { default: unknown } = await import(`../../messages/${locale}/${namespace}.json`);
      return [namespace, file.default] as const;
    }),
  );
  return Object.fromEntries(entries) as Catalogue;
}
