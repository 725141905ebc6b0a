export { CanteenPage } from "./canteen-page";
