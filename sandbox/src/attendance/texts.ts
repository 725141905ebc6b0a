import type { Locale } from "../messages";

// The refusals of the scan and fingerprint operations, in the request's language.
const texts = {
  itemNotEnrolled: {
    en: "This student is not enrolled in the chosen class.",
    fr: "Cet élève n'est pas inscrit dans la classe choisie.",
    ar: "هذا التلميذ غير مسجّل في القسم المختار.",
  },
  eventNotOpen: {
    en: "The chosen session is no longer open for scanning.",
    fr: "La séance choisie n'accepte plus de scans.",
    ar: "الحصة المختارة لم تعد تقبل المسح.",
  },
  personMissing: {
    en: "This person is not one of your school's people.",
    fr: "Cette personne ne fait pas partie de votre école.",
    ar: "هذا الشخص ليس من أفراد مدرستك.",
  },
  templateVersionUnknown: {
    en: "This fingerprint was taken in a form the platform does not read. Update the desktop app.",
    fr: "Cette empreinte est dans un format que la plateforme ne lit pas. Mettez à jour l'application de bureau.",
    ar: "هذه البصمة بصيغة لا تقرؤها المنصة. حدّث تطبيق سطح المكتب.",
  },
  templateUnreadable: {
    en: "This fingerprint could not be read. Please capture it again.",
    fr: "Cette empreinte n'a pas pu être lue. Veuillez la reprendre.",
    ar: "تعذّرت قراءة هذه البصمة. يرجى أخذها مجددا.",
  },
  fingerprintMissing: {
    en: "This fingerprint no longer exists.",
    fr: "Cette empreinte n'existe plus.",
    ar: "هذه البصمة لم تعد موجودة.",
  },
  fingerprintSaved: { en: "Fingerprint saved.", fr: "Empreinte enregistrée.", ar: "تم حفظ البصمة." },
  fingerprintRemoved: { en: "Fingerprint removed.", fr: "Empreinte supprimée.", ar: "تم حذف البصمة." },
} satisfies Record<string, Record<Locale, string>>;

export type AttendanceText = keyof typeof texts;

export function attendanceText(locale: Locale, key: AttendanceText): string {
  return texts[key][locale];
}
