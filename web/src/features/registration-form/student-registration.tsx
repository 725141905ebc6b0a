"use client";

import { RegistrationForm } from "./registration-form";

/** Student creation: the registration form for a student, whose card says "STUDENT". */
export function StudentRegistration() {
  return <RegistrationForm userType="student" cardRole="student" />;
}
