import type { Handlers } from "@kelto/contract";
import { scanCard, scanFingerprint } from "./attendance";
import { getAttendanceSheet } from "./attendance-sheet";
import { forgetPassword, getUsersByEmail, login, register, resetPassword, sendOtp, verifyOtp } from "./auth";
import { changePin, getBranches, verifyPin } from "./branches";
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
import {
  createClassroom,
  createGroup,
  deleteClassroom,
  deleteGroup,
  updateClassroom,
  updateGroup,
} from "./class-editor";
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
import { createContactRequest } from "./contact";
import type { SandboxContexts } from "./context";
import { getAds, getStats } from "./dashboard";
import { deleteFingerprint, listFingerprints, saveFingerprint } from "./fingerprint";
import {
  createMark,
  deleteMark,
  getClassroomMarksSheet,
  getGroupStudentsClassroomSheet,
  getMark,
  getMarks,
  updateMark,
  updateStudentMark,
} from "./marks";
import { getNotifications } from "./notifications";
import { updateUser } from "./own-profile";
import { addParentStudents, getParentInfo, getParents, searchSchoolStudents } from "./parents";
import { calculateTeacherSalary, createPaymentOut, searchPaymentOutUser } from "./payment-out";
import {
  addUserDocument,
  deleteUserDocument,
  getUserDocuments,
  getUserProfile,
  updateUserDocument,
} from "./profile";
import { getReceipt, getReceipts } from "./receipts";
import {
  createSchoolStaff,
  deleteSchoolStaff,
  getSchoolStaffs,
  getStaffInfo,
  getStaffReceipts,
  updateSchoolStaff,
} from "./staff";
import { createPayment, getPacks, searchClassrooms, searchStudentPayment } from "./student-payment";
import {
  deleteParentStudentRelation,
  getAcademicInfo,
  getStudentAbsences,
  getStudentParents,
  getStudentProfileMarks,
  getStudentReceipts,
  searchParents,
} from "./student-profile";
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
  "/common/create-contact-request": createContactRequest,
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
  "/auth/update-user": updateUser,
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
  "/classroom/get-parents": getParents,
  "/classroom/get-parent-info": getParentInfo,
  "/classroom/search-school-students": searchSchoolStudents,
  "/common/add-parent-students": addParentStudents,
  "/classroom/get-school-staffs": getSchoolStaffs,
  "/classroom/create-school-staff": createSchoolStaff,
  "/common/get-staff-info": getStaffInfo,
  "/classroom/update-school-staff": updateSchoolStaff,
  "/classroom/delete-school-staff": deleteSchoolStaff,
  "/common/get-staff-receipts": getStaffReceipts,
  "/auth/get-branches": getBranches,
  "/auth/verify-pin": verifyPin,
  "/auth/change-pin": changePin,
  "/common/get-user-profile": getUserProfile,
  "/common/get-user-documents": getUserDocuments,
  "/common/add-user-document": addUserDocument,
  "/common/update-user-document": updateUserDocument,
  "/common/delete-user-document": deleteUserDocument,
  "/common/get-academic-info": getAcademicInfo,
  "/common/get-student-absences": getStudentAbsences,
  "/common/get-student-receipts": getStudentReceipts,
  "/common/get-student-profile-marks": getStudentProfileMarks,
  "/common/get-student-parents": getStudentParents,
  "/common/search-parents": searchParents,
  "/common/delete-parent-student-relation": deleteParentStudentRelation,
  "/payment/get-receipts": getReceipts,
  "/payment/get-receipt": getReceipt,
  "/common/get-stats": getStats,
  "/common/get-ads": getAds,
  "/cantine/get-canteen": getCanteen,
  "/cantine/create-canteen": createCanteen,
  "/cantine/edit-canteen": editCanteen,
  "/cantine/delete-canteen": deleteCanteen,
  "/classroom/get-classrooms": getClassrooms,
  "/classroom/create-classroom": createClassroom,
  "/classroom/create-group": createGroup,
  "/classroom/update-classroom": updateClassroom,
  "/classroom/update-group": updateGroup,
  "/classroom/delete-classroom": deleteClassroom,
  "/classroom/delete-group": deleteGroup,
  "/attendance/get-events": getEvents,
  "/attendance/create-event": createEvent,
  "/attendance/update-event": updateEvent,
  "/attendance/get-event-info": getEventInfo,
  "/attendance/get-attendance-event": getAttendanceEvent,
  "/attendance/get-attendance-student": getAttendanceStudent,
  "/attendance/update-attendance-student": updateAttendanceStudent,
  "/attendance/get-attendance-sheet": getAttendanceSheet,
  "/classroom/get-school-subjects": getSchoolSubjects,
  "/payment/search-student-payment": searchStudentPayment,
  "/payment/search-classrooms": searchClassrooms,
  "/payment/get-packs": getPacks,
  "/payment/create-payment": createPayment,
  "/mark/get-group-students-classroom-sheet": getGroupStudentsClassroomSheet,
  "/mark/get-classroom-marks-sheet": getClassroomMarksSheet,
  "/mark/get-marks": getMarks,
  "/mark/create-mark": createMark,
  "/mark/update-mark": updateMark,
  "/mark/delete-mark": deleteMark,
  "/mark/get-mark": getMark,
  "/mark/update-student-mark": updateStudentMark,
};
