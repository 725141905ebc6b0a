export { OwnProfilePage } from "./own-profile-page";
