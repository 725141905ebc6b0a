export { logout, switchAccount } from "./account-actions";
export { AccountVerificationPage } from "./account-verification-page";
export { AuthGuard } from "./auth-guard";
export { LocationField } from "./location-field";
export { LoginPage } from "./login-page";
export {
  useForgetPassword,
  useLogin,
  useRegister,
  useResetPassword,
  useSearchLocations,
  useSendOtp,
  useUsersByEmail,
  useVerifyOtp,
} from "./operations";
export { RegisterPage } from "./register-page";
export { ResetPasswordPage } from "./reset-password-page";
