export { ContactPage, SupportPage } from "./contact-pages";
export { HiringPage } from "./hiring-page";
export { LandingPage } from "./landing-page";
export { PublicFooter } from "./public-footer";
export { PublicHeader } from "./public-header";
