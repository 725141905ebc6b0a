export { Logo, LogoMark, logoGeometry } from "./logo";
export { RegistrationIllustration } from "./registration-illustration";
export { VerificationIllustration } from "./verification-illustration";
