export { ClassHomeworksTab, ClassPostsTab } from "./class-posts-tab";
export { PostCommentsDrawer, type PostCommentsDrawerProps } from "./post-comments-drawer";
export { PostEditorDialog, type PostEditorDialogProps } from "./post-editor-dialog";
export { postStore } from "./post-store";
