/** The languages the platform answers in, chosen by the request's `locale` header. */
export type Locale = "en" | "fr" | "ar";

export function localeOf(header: string | undefined): Locale {
  return header === "fr" || header === "ar" ? header : "en";
}

/** The texts that replies carry in their `message`, in the request's language. */
const messages = {
  loginSuccessful: {
    en: "Login successful.",
    fr: "Connexion réussie.",
    ar: "تم تسجيل الدخول بنجاح.",
  },
  invalidCredentials: {
    en: "Incorrect identifier or password.",
    fr: "Identifiant ou mot de passe incorrect.",
    ar: "المعرّف أو كلمة المرور غير صحيحة.",
  },
  verifyFirst: {
    en: "Please verify your account before signing in.",
    fr: "Veuillez vérifier votre compte avant de vous connecter.",
    ar: "يرجى تأكيد حسابك قبل تسجيل الدخول.",
  },
  registered: {
    en: "Your account has been created. Verify it with the code we send you.",
    fr: "Votre compte a été créé. Vérifiez-le avec le code que nous vous envoyons.",
    ar: "تم إنشاء حسابك. أكّده بالرمز الذي نرسله إليك.",
  },
  emailTaken: {
    en: "An account of this type already uses this e-mail address.",
    fr: "Un compte de ce type utilise déjà cette adresse e-mail.",
    ar: "يوجد حساب من هذا النوع يستخدم هذا البريد الإلكتروني.",
  },
  phoneTaken: {
    en: "An account of this type already uses this phone number.",
    fr: "Un compte de ce type utilise déjà ce numéro de téléphone.",
    ar: "يوجد حساب من هذا النوع يستخدم رقم الهاتف هذا.",
  },
  notYourAccount: {
    en: "You can only change your own profile.",
    fr: "Vous ne pouvez modifier que votre propre profil.",
    ar: "يمكنك تعديل ملفك الشخصي فقط.",
  },
  identifierVerified: {
    en: "This field is verified and cannot be changed.",
    fr: "Ce champ est vérifié et ne peut pas être modifié.",
    ar: "هذا الحقل موثّق ولا يمكن تغييره.",
  },
  profileUpdated: {
    en: "Profile updated!",
    fr: "Profil mis à jour !",
    ar: "تم تحديث الملف الشخصي!",
  },
  settingsNotFound: {
    en: "These settings belong to another school.",
    fr: "Ces paramètres appartiennent à une autre école.",
    ar: "هذه الإعدادات تخص مدرسة أخرى.",
  },
  referenceDayInvalid: {
    en: "The reference day must be a number between 1 and 28.",
    fr: "Le jour de référence doit être un nombre entre 1 et 28.",
    ar: "يجب أن يكون اليوم المرجعي رقمًا بين 1 و28.",
  },
  settingsUpdated: {
    en: "Settings updated!",
    fr: "Paramètres mis à jour !",
    ar: "تم تحديث الإعدادات!",
  },
  contactReceived: {
    en: "Thank you! Our team will call you back shortly.",
    fr: "Merci ! Notre équipe vous rappellera très vite.",
    ar: "شكرًا لك! سيتصل بك فريقنا قريبًا.",
  },
  accountNotFound: {
    en: "No account matches this request.",
    fr: "Aucun compte ne correspond à cette demande.",
    ar: "لا يوجد حساب يطابق هذا الطلب.",
  },
  alreadyVerified: {
    en: "This account is already verified.",
    fr: "Ce compte est déjà vérifié.",
    ar: "هذا الحساب مؤكَّد بالفعل.",
  },
  codeSentByEmail: {
    en: "A verification code has been sent to your e-mail address.",
    fr: "Un code de vérification a été envoyé à votre adresse e-mail.",
    ar: "تم إرسال رمز التحقق إلى بريدك الإلكتروني.",
  },
  codeSentBySms: {
    en: "A verification code has been sent by SMS.",
    fr: "Un code de vérification a été envoyé par SMS.",
    ar: "تم إرسال رمز التحقق عبر رسالة نصية.",
  },
  codeSentByWhatsapp: {
    en: "A verification code has been sent on WhatsApp.",
    fr: "Un code de vérification a été envoyé sur WhatsApp.",
    ar: "تم إرسال رمز التحقق عبر واتساب.",
  },
  codeInvalid: {
    en: "This code is not valid.",
    fr: "Ce code n'est pas valide.",
    ar: "هذا الرمز غير صالح.",
  },
  codeExpired: {
    en: "This code is no longer valid. Ask for a new one.",
    fr: "Ce code n'est plus valide. Demandez-en un nouveau.",
    ar: "لم يعد هذا الرمز صالحًا. اطلب رمزًا جديدًا.",
  },
  accountVerified: {
    en: "Your account is verified. You can sign in now.",
    fr: "Votre compte est vérifié. Vous pouvez vous connecter.",
    ar: "تم تأكيد حسابك. يمكنك تسجيل الدخول الآن.",
  },
  resetLinkSent: {
    en: "A link to reset the password has been sent.",
    fr: "Un lien pour réinitialiser le mot de passe a été envoyé.",
    ar: "تم إرسال رابط لإعادة تعيين كلمة المرور.",
  },
  resetLinkInvalid: {
    en: "This reset link is not valid or has expired.",
    fr: "Ce lien de réinitialisation n'est pas valide ou a expiré.",
    ar: "رابط إعادة التعيين هذا غير صالح أو منتهي الصلاحية.",
  },
  passwordTooShort: {
    en: "Password must be at least 8 characters.",
    fr: "Le mot de passe doit contenir au moins 8 caractères.",
    ar: "يجب أن تتكون كلمة المرور من 8 أحرف على الأقل.",
  },
  passwordChanged: {
    en: "Your password has been changed. You can sign in now.",
    fr: "Votre mot de passe a été modifié. Vous pouvez vous connecter.",
    ar: "تم تغيير كلمة المرور. يمكنك تسجيل الدخول الآن.",
  },
  signedOut: {
    en: "You are signed out.",
    fr: "Vous êtes déconnecté.",
    ar: "تم تسجيل خروجك.",
  },
  unauthorized: {
    en: "Your session has ended. Please sign in again.",
    fr: "Votre session a pris fin. Veuillez vous reconnecter.",
    ar: "انتهت جلستك. يرجى تسجيل الدخول مجددًا.",
  },
  schoolsOnly: {
    en: "Only school accounts can do this.",
    fr: "Seuls les comptes d'école peuvent faire cela.",
    ar: "هذه العملية متاحة لحسابات المدارس فقط.",
  },
  invalidRequest: {
    en: "The request is not valid.",
    fr: "La requête n'est pas valide.",
    ar: "الطلب غير صالح.",
  },
  unknownOperation: {
    en: "This operation does not exist.",
    fr: "Cette opération n'existe pas.",
    ar: "هذه العملية غير موجودة.",
  },
  internalError: {
    en: "Something went wrong on the server. Please try again.",
    fr: "Une erreur est survenue sur le serveur. Veuillez réessayer.",
    ar: "حدث خطأ في الخادم. يرجى المحاولة مرة أخرى.",
  },
  fileTooLarge: {
    en: "This file is too large.",
    fr: "Ce fichier est trop volumineux.",
    ar: "هذا الملف كبير جدًا.",
  },
  fileNameInvalid: {
    en: "This file name cannot be stored.",
    fr: "Ce nom de fichier ne peut pas être enregistré.",
    ar: "لا يمكن حفظ اسم الملف هذا.",
  },
  fileNotStored: {
    en: "This file has not been uploaded by your school.",
    fr: "Ce fichier n'a pas été envoyé par votre école.",
    ar: "لم ترفع مدرستك هذا الملف.",
  },
  removalTargetMissing: {
    en: "This person is not part of your school.",
    fr: "Cette personne ne fait pas partie de votre école.",
    ar: "هذا الشخص ليس من مدرستك.",
  },
  classTeacherUnknown: {
    en: "The chosen teacher is not one of this school's teachers.",
    fr: "L'enseignant choisi n'est pas un enseignant de cette école.",
    ar: "الأستاذ المختار ليس من أساتذة هذه المدرسة.",
  },
  classroomCreated: {
    en: "Classroom created successfully!",
    fr: "Classe créée avec succès !",
    ar: "تم إنشاء القسم بنجاح!",
  },
  groupCreated: {
    en: "Group created successfully!",
    fr: "Groupe créé avec succès !",
    ar: "تم إنشاء الفوج بنجاح!",
  },
  classroomUpdated: {
    en: "Classroom updated successfully!",
    fr: "Classe modifiée avec succès !",
    ar: "تم تعديل القسم بنجاح!",
  },
  groupUpdated: {
    en: "Group updated successfully!",
    fr: "Groupe modifié avec succès !",
    ar: "تم تعديل الفوج بنجاح!",
  },
  unitDeleted: {
    en: "Deleted successfully!",
    fr: "Supprimé avec succès !",
    ar: "تم الحذف بنجاح!",
  },
} satisfies Record<string, Record<Locale, string>>;

export type MessageKey = keyof typeof messages;

export function text(locale: Locale, key: MessageKey): string {
  return messages[key][locale];
}
