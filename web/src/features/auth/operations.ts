import {
  forgetPassword,
  getUsersByEmail,
  login,
  register,
  resetPassword,
  searchLocations,
  sendOtp,
  verifyOtp,
} from "@kelto/contract";
import { operationHook } from "@/lib/request";

// One hook per platform operation of the sign-in pages; each page passes its locale and callbacks.
export const useLogin = operationHook(login);
export const useRegister = operationHook(register);
export const useSearchLocations = operationHook(searchLocations);
export const useSendOtp = operationHook(sendOtp);
export const useVerifyOtp = operationHook(verifyOtp);
export const useUsersByEmail = operationHook(getUsersByEmail);
export const useForgetPassword = operationHook(forgetPassword);
export const useResetPassword = operationHook(resetPassword);
