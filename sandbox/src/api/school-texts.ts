import type { Locale } from "../messages";

// Replies about the school's people and lists, in the request's language. Some name a person or a sum.

const money = (amount: number, locale: Locale) =>
  `${amount.toLocaleString(locale === "ar" ? "ar-DZ" : locale === "fr" ? "fr-FR" : "en-GB")} ${locale === "ar" ? "دج" : "DA"}`;

export const schoolTexts = {
  unitMissing: (locale: Locale) =>
    ({
      en: "This class does not exist or belongs to another school.",
      fr: "Cette classe n'existe pas ou appartient à une autre école.",
      ar: "هذا القسم غير موجود أو يتبع مدرسة أخرى.",
    })[locale],
  cursorInvalid: (locale: Locale) =>
    ({
      en: "This page of the list is no longer valid. Start again from the first page.",
      fr: "Cette page de la liste n'est plus valide. Recommencez depuis la première page.",
      ar: "لم تعد هذه الصفحة من القائمة صالحة. ابدأ من الصفحة الأولى.",
    })[locale],
  schoolNotDeletable: (locale: Locale) =>
    ({
      en: "A school account cannot be deleted from here.",
      fr: "Un compte d'école ne peut pas être supprimé ici.",
      ar: "لا يمكن حذف حساب مدرسة من هنا.",
    })[locale],
  studentOwes: (locale: Locale, name: string, debt: number) =>
    ({
      en: `${name} still owes ${money(debt, locale)}. Settle the debt before removing this student.`,
      fr: `${name} doit encore ${money(debt, locale)}. Réglez la dette avant de retirer cet élève.`,
      ar: `لا يزال على ${name} مبلغ ${money(debt, locale)}. سدّد الدين قبل إزالة هذا التلميذ.`,
    })[locale],
  notEnrolledThere: (locale: Locale, name: string) =>
    ({
      en: `${name} is not enrolled in this class.`,
      fr: `${name} n'est pas inscrit(e) dans cette classe.`,
      ar: `${name} غير مسجّل في هذا القسم.`,
    })[locale],
  teacherTeaches: (locale: Locale, name: string, titles: string[]) =>
    ({
      en: `${name} still teaches ${titles.length === 1 ? "one class" : `${titles.length} classes`}: ${titles.join(", ")}. Give them another teacher first.`,
      fr: `${name} enseigne encore ${titles.length === 1 ? "une classe" : `${titles.length} classes`} : ${titles.join(", ")}. Confiez-les d'abord à un autre enseignant.`,
      ar: `لا يزال ${name} يدرّس ${titles.length === 1 ? "قسما واحدا" : `${titles.length} أقسام`}: ${titles.join("، ")}. أسند هذه الأقسام إلى أستاذ آخر أولا.`,
    })[locale],
  deleted: (locale: Locale, name: string) =>
    ({
      en: `${name} was deleted.`,
      fr: `${name} a été supprimé(e).`,
      ar: `تم حذف ${name}.`,
    })[locale],
  removedFromSchool: (locale: Locale, name: string) =>
    ({
      en: `${name} was removed from your school.`,
      fr: `${name} a été retiré(e) de votre école.`,
      ar: `تمت إزالة ${name} من مدرستك.`,
    })[locale],
};
