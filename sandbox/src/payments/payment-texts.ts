import type { Locale } from "../messages";

// Replies of the student payment operations, in the request's language.

const texts = {
  paymentRecorded: {
    en: "Payment recorded.",
    fr: "Paiement enregistré.",
    ar: "تم تسجيل الدفعة.",
  },
  studentEnrolled: {
    en: "The student is enrolled.",
    fr: "L'élève est inscrit.",
    ar: "تم تسجيل التلميذ.",
  },
  studentNotFound: {
    en: "This student is not one of the school's students.",
    fr: "Cet élève ne fait pas partie des élèves de l'école.",
    ar: "هذا التلميذ ليس من تلاميذ المدرسة.",
  },
  unitNotFound: {
    en: "This class no longer exists.",
    fr: "Cette classe n'existe plus.",
    ar: "هذا القسم لم يعد موجودًا.",
  },
  packNotOffered: {
    en: "This pack cannot be bought for this school's students.",
    fr: "Ce pack ne peut pas être acheté pour les élèves de cette école.",
    ar: "لا يمكن شراء هذه الباقة لتلاميذ هذه المدرسة.",
  },
  nothingToPay: {
    en: "Choose a class or a pack to pay for.",
    fr: "Choisissez une classe ou un pack à payer.",
    ar: "اختر قسمًا أو باقة للدفع.",
  },
  nothingBought: {
    en: "Please fill in the amount or number of items.",
    fr: "Veuillez renseigner le montant ou le nombre d'éléments.",
    ar: "يرجى إدخال المبلغ أو عدد العناصر.",
  },
  amountTooHigh: {
    en: "The amount is more than what is owed.",
    fr: "Le montant dépasse ce qui est dû.",
    ar: "المبلغ أكبر من المستحق.",
  },
  feeUnknown: {
    en: "A chosen fee does not belong to this class.",
    fr: "Un frais choisi n'appartient pas à cette classe.",
    ar: "أحد الرسوم المختارة لا ينتمي إلى هذا القسم.",
  },
  noFeeChosen: {
    en: "Choose at least one fee.",
    fr: "Choisissez au moins un frais.",
    ar: "اختر رسمًا واحدًا على الأقل.",
  },
  unitNotPriced: {
    en: "This class has no price yet. Set its pricing in the class editor first.",
    fr: "Cette classe n'a pas encore de prix. Définissez sa tarification dans l'éditeur de classe.",
    ar: "لا يوجد سعر لهذا القسم بعد. حدّد تسعيره في محرر الأقسام أولًا.",
  },
} as const;

export type PaymentText = keyof typeof texts;

export function paymentText(locale: Locale, key: PaymentText): string {
  return texts[key][locale];
}
