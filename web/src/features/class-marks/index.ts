export { ClassMarksTab } from "./class-marks-tab";
export { MarkDrawer, type MarkDrawerProps } from "./mark-drawer";
