export { ClassMarksTab } from "./class-marks-tab";
