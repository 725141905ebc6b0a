export { PaymentStatusBadge } from "./payment-status-badge";
export { cardUserOf } from "./student-card";
export { deadlineText, debtText } from "./student-columns";
export { studentPaths } from "./student-paths";
export { useStudentRemoval } from "./student-removal";
export { type StudentRowActions, StudentRowMenu } from "./student-row-menu";
export { StudentsListSection } from "./students-list-section";
export { StudentsPage } from "./students-page";
