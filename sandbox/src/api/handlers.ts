import type { Handlers } from "@kelto/contract";
import { scanCard, scanFingerprint } from "./attendance";
import { forgetPassword, getUsersByEmail, login, register, resetPassword, sendOtp, verifyOtp } from "./auth";
import {
  createEvent,
  getAttendanceEvent,
  getAttendanceStudent,
  getEventInfo,
  getEvents,
  getSchoolSubjects,
  updateAttendanceStudent,
  updateEvent,
} from "./calendar";
import { createCanteen, deleteCanteen, editCanteen, getCanteen } from "./canteen";
import { getSettings, updateSettings } from "./classroom";
import { getClassrooms } from "./classroom-list";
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
import { getAds, getStats } from "./dashboard";
import { deleteFingerprint, listFingerprints, saveFingerprint } from "./fingerprint";
import { getNotifications } from "./notifications";
import { updateUser } from "./own-profile";
import { classroomRegistration } from "./student-registration";
import { generateCardKey, getStudents } from "./students";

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
  "/classroom/update-settings": updateSettings,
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
  "/common/get-stats": getStats,
  "/common/get-ads": getAds,
  "/cantine/get-canteen": getCanteen,
  "/cantine/create-canteen": createCanteen,
  "/cantine/edit-canteen": editCanteen,
  "/cantine/delete-canteen": deleteCanteen,
  "/classroom/get-classrooms": getClassrooms,
  "/attendance/get-events": getEvents,
  "/attendance/create-event": createEvent,
  "/attendance/update-event": updateEvent,
  "/attendance/get-event-info": getEventInfo,
  "/attendance/get-attendance-event": getAttendanceEvent,
  "/attendance/get-attendance-student": getAttendanceStudent,
  "/attendance/update-attendance-student": updateAttendanceStudent,
  "/classroom/get-school-subjects": getSchoolSubjects,
  "/auth/update-user": updateUser,
};
