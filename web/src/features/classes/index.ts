export { ClassEditorPage } from "./class-editor-page";
export { ClassesPage } from "./classes-page";
