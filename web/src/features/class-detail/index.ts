export { ClassDetailPage } from "./class-detail-page";
