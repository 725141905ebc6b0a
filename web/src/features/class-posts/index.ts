export { ClassHomeworksTab, ClassPostsTab } from "./class-posts-tab";
