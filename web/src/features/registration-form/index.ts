export { invalidOutline, Labelled } from "./basic-step";
export { RegistrationForm, type RegistrationFormProps } from "./registration-form";
export type { RegistrationWording } from "./registration-wording";
export { StudentRegistration } from "./student-registration";
