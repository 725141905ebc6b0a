import type { Handlers } from "@kelto/contract";
import { scanCard, scanFingerprint } from "./attendance";
import { forgetPassword, getUsersByEmail, login, register, resetPassword, sendOtp, verifyOtp } from "./auth";
import { getSettings } from "./classroom";
import {
  canDeleteSchoolUser,
  canFireStudent,
  canFireTeacher,
  deleteSchoolUser,
  fireStudent,
  fireTeacher,
} from "./classroom-removal";
import { createAttachment, createUploadLink, logout, registerDeviceToken, searchLocations } from "./common";
import type { SandboxContexts } from "./context";
import { deleteFingerprint, listFingerprints, saveFingerprint } from "./fingerprint";
import { getNotifications } from "./notifications";
import { calculateTeacherSalary, createPaymentOut, searchPaymentOutUser } from "./payment-out";
import { classroomRegistration } from "./student-registration";
import { generateCardKey, getStudents } from "./students";
import {
  addSchoolTeacher,
  getTeacherClassrooms,
  getTeacherInfo,
  getTeacherReceipts,
  getTeachers,
  searchTeachers,
  updateTeacherRelation,
} from "./teachers";

/** Every operation of the contract, answered by the sandbox. */
export const handlers: Handlers<SandboxContexts> = {
  "/auth/login": login,
  "/auth/register": register,
  "/auth/send-otp": sendOtp,
  "/auth/verify-otp": verifyOtp,
  "/auth/get-users-by-email": getUsersByEmail,
  "/auth/forget-password": forgetPassword,
  "/auth/reset-password": resetPassword,
  "/common/register-device-token": registerDeviceToken,
  "/common/search-locations": searchLocations,
  "/common/logout": logout,
  "/common/create-upload-link": createUploadLink,
  "/common/create-attachment": createAttachment,
  "/common/get-notifications": getNotifications,
  "/classroom/get-settings": getSettings,
  "/classroom/can-delete-school-user": canDeleteSchoolUser,
  "/classroom/delete-school-user": deleteSchoolUser,
  "/classroom/can-fire-student": canFireStudent,
  "/classroom/fire-student": fireStudent,
  "/classroom/can-fire-teacher": canFireTeacher,
  "/classroom/fire-teacher": fireTeacher,
  "/attendance/scan": scanCard,
  "/attendance/scan-fingerprint": scanFingerprint,
  "/fingerprint/list": listFingerprints,
  "/fingerprint/save": saveFingerprint,
  "/fingerprint/delete": deleteFingerprint,
  "/classroom/get-students": getStudents,
  "/common/generate-card-key": generateCardKey,
  "/auth/classroom-registration": classroomRegistration,
  "/classroom/get-teachers": getTeachers,
  "/classroom/search-teachers": searchTeachers,
  "/classroom/add-school-teacher": addSchoolTeacher,
  "/classroom/get-teacher-info": getTeacherInfo,
  "/classroom/update-teacher-relation": updateTeacherRelation,
  "/classroom/get-teacher-classrooms": getTeacherClassrooms,
  "/classroom/get-teacher-receipts": getTeacherReceipts,
  "/payment/search-payment-out-user": searchPaymentOutUser,
  "/common/calculate-teacher-salary": calculateTeacherSalary,
  "/payment/create-payment-out": createPaymentOut,
};
