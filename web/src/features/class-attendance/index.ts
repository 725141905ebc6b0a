export { ClassAttendanceTab } from "./class-attendance-tab";
