export { ClassEditorPage } from "./class-editor-page";
export { ClassesPage } from "./classes-page";
export { type PickedTeacher, TeacherPicker, type TeacherPickerTexts } from "./teacher-picker";
