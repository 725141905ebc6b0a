export { fullName, initialOf } from "./account-names";
export { AppSidebar } from "./app-sidebar";
export { SidebarInset } from "./sidebar-inset";
export { SidebarProvider, type SidebarState, useSidebar } from "./sidebar-provider";
