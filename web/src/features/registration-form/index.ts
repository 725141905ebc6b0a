export { RegistrationForm, type RegistrationFormProps } from "./registration-form";
export { StudentRegistration } from "./student-registration";
