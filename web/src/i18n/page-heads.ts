import type { Metadata } from "next";
import type { Locale } from "./routing";

// The document title and description of every route in every locale. A route file asks for its
// head with `routeMetadata` from `generateMetadata`; the icon links are the same on every page.

/** Every route after the locale segment; the landing page is the empty route. */
export const routes = [
  "",
  "contact",
  "support",
  "hiring",
  "login",
  "register",
  "reset-password",
  "account-verification",
  "u/dashboard",
  "u/calendar",
  "u/canteen",
  "u/inbox",
  "u/notifications",
  "u/settings",
  "u/profile",
  "u/schools",
  "u/schools/create",
  "u/schools/school",
  "u/classes",
  "u/classes/create",
  "u/classes/edit",
  "u/classes/duplicate",
  "u/classes/class",
  "u/students",
  "u/students/create",
  "u/students/student",
  "u/teachers",
  "u/teachers/create",
  "u/teachers/teacher",
  "u/parents",
  "u/parents/create",
  "u/parents/parent",
  "u/staff",
  "u/staff/create",
  "u/staff/staff-member",
  "u/payments",
  "u/payments/create-student-payment",
  "u/payments/create-payment-out",
] as const;

export type Route = (typeof routes)[number];

export type PageHead = { title: string; description: string };

type LocaleHeads = Record<Locale, PageHead>;

const heads = {
  "": {
    en: {
      title: "Kelto - Elevating the education ecosystem",
      description:
        "Raising the quality of education by connecting schools, students, and parents into one unified learning ecosystem — online and on-site.",
    },
    fr: {
      title: "Kelto - Élever l'écosystème de l'éducation",
      description:
        "Améliorer la qualité de l'éducation en connectant écoles, étudiants et parents dans un écosystème d'apprentissage unifié — en ligne et sur site.",
    },
    ar: {
      title: "Kelto - تحسين نظام التعليم",
      description:
        "رفع جودة التعليم من خلال ربط المدارس والطلاب والآباء في نظام تعليمي موحد - أونلاين وحضوري",
    },
  },
  contact: {
    en: {
      title: "Kelto - Contact Us",
      description:
        "Have questions or want to learn more about Kelto?. Our team is here to help you with any inquiries, provide support, and guide you through the process of bringing Kelto to your school.",
    },
    fr: {
      title: "Kelto - Contactez-nous",
      description:
        "Vous avez des questions ou souhaitez en savoir plus sur Kelto ? Notre équipe est là pour vous aider avec toutes vos demandes, fournir un support et vous guider dans le processus d'intégration de Kelto à votre école.",
    },
    ar: {
      title: "Kelto - اتصل بنا",
      description:
        "هل لديك أسئلة أو تريد معرفة المزيد عن Kelto؟ فريقنا هنا لمساعدتك في أي استفسارات، وتقديم الدعم، وإرشادك خلال عملية إحضار Kelto إلى مدرستك.",
    },
  },
  hiring: {
    en: {
      title: "Kelto - Join Our Team",
      description:
        "We are always looking for talented individuals to join our team. If you are passionate about education and technology, we would love to hear from you.",
    },
    fr: {
      title: "Kelto - Rejoignez notre équipe",
      description:
        "Nous recherchons toujours des personnes talentueuses pour rejoindre notre équipe. Si vous êtes passionné par l'éducation et la technologie, nous serions ravis de vous entendre.",
    },
    ar: {
      title: "Kelto - انضم إلى فريقنا",
      description:
        "نحن دائماً نبحث عن أفراد موهوبين للانضمام إلى فريقنا. إذا كنت شغوفاً بالتعليم والتكنولوجيا، فنحن نود أن نسمع منك.",
    },
  },
  login: {
    en: {
      title: "Kelto - Login",
      description: "Login to your Kelto account to access the education platform.",
    },
    fr: {
      title: "Kelto - Connexion",
      description: "Connectez-vous à votre compte Kelto pour accéder à la plateforme éducative.",
    },
    ar: {
      title: "Kelto - تسجيل الدخول",
      description: "سجل الدخول إلى حسابك في Kelto للوصول إلى المنصة التعليمية.",
    },
  },
  register: {
    en: {
      title: "Kelto - Register",
      description: "Create your Kelto account and join the education platform.",
    },
    fr: {
      title: "Kelto - Inscription",
      description: "Créez votre compte Kelto et rejoignez la plateforme éducative.",
    },
    ar: {
      title: "Kelto - إنشاء حساب",
      description: "أنشئ حسابك في Kelto وانضم إلى المنصة التعليمية.",
    },
  },
  "reset-password": {
    en: {
      title: "Kelto - Reset Password",
      description: "Reset your Kelto account password.",
    },
    fr: {
      title: "Kelto - Réinitialiser le mot de passe",
      description: "Réinitialisez le mot de passe de votre compte Kelto.",
    },
    ar: {
      title: "Kelto - إعادة تعيين كلمة المرور",
      description: "أعد تعيين كلمة مرور حسابك في Kelto.",
    },
  },
  "account-verification": {
    en: {
      title: "Kelto - Account Verification",
      description: "Verify your Kelto account to complete registration.",
    },
    fr: {
      title: "Kelto - Vérification du compte",
      description: "Vérifiez votre compte Kelto pour compléter l'inscription.",
    },
    ar: {
      title: "Kelto - التحقق من الحساب",
      description: "تحقق من حسابك في Kelto لإكمال التسجيل.",
    },
  },
  "u/dashboard": {
    en: {
      title: "Dashboard",
      description: "Overview of your school's activity, schedule, and key metrics.",
    },
    fr: {
      title: "Tableau de bord",
      description: "Aperçu de l'activité de votre école, du calendrier et des indicateurs clés.",
    },
    ar: {
      title: "لوحة التحكم",
      description: "نظرة عامة على نشاط مدرستك والجدول الزمني والمؤشرات الرئيسية.",
    },
  },
  "u/calendar": {
    en: {
      title: "Calendar",
      description: "View and manage your school calendar events",
    },
    fr: {
      title: "Calendrier",
      description: "Afficher et gérer les événements du calendrier scolaire",
    },
    ar: {
      title: "التقويم",
      description: "عرض وإدارة أحداث التقويم المدرسي",
    },
  },
  "u/canteen": {
    en: {
      title: "Canteen Management",
      description: "Manage school canteen menus and food services",
    },
    fr: {
      title: "Gestion de la cantine",
      description: "Gérer les menus et les services de restauration scolaire",
    },
    ar: {
      title: "إدارة المطعم",
      description: "إدارة قوائم الطعام وخدمات المطعم المدرسي",
    },
  },
  "u/inbox": {
    en: {
      title: "Inbox",
      description: "View and manage all your messages in one place.",
    },
    fr: {
      title: "Boîte de réception",
      description: "Voir et gérer tous vos messages en un seul endroit.",
    },
    ar: {
      title: "صندوق الوارد",
      description: "عرض وإدارة جميع رسائلك في مكان واحد.",
    },
  },
  "u/notifications": {
    en: {
      title: "Notifications",
      description: "Stay updated with your latest activity",
    },
    fr: {
      title: "Notifications",
      description: "Restez informé de vos dernières activités",
    },
    ar: {
      title: "الإشعارات",
      description: "ابقَ على اطلاع بآخر نشاطاتك",
    },
  },
  "u/settings": {
    en: {
      title: "Settings",
      description: "Manage your preferences and configure various options",
    },
    fr: {
      title: "Paramètres",
      description: "Gérez vos préférences et configurez diverses options",
    },
    ar: {
      title: "الإعدادات",
      description: "إدارة تفضيلاتك وتكوين الخيارات المختلفة",
    },
  },
  "u/profile": {
    en: {
      title: "Edit Profile",
      description: "Update your personal information and preferences",
    },
    fr: {
      title: "Modifier le profil",
      description: "Mettez à jour vos informations personnelles et préférences",
    },
    ar: {
      title: "تعديل الملف الشخصي",
      description: "قم بتحديث معلوماتك الشخصية وتفضيلاتك",
    },
  },
  "u/schools": {
    en: {
      title: "Schools",
      description: "Manage your branches",
    },
    fr: {
      title: "Écoles",
      description: "Gérez vos branches",
    },
    ar: {
      title: "المدارس",
      description: "إدارة الفروع",
    },
  },
  "u/schools/create": {
    en: {
      title: "School Registration",
      description: "Create a new school or branch in your institution.",
    },
    fr: {
      title: "Inscription de l'école",
      description: "Créer une nouvelle école ou succursale dans votre établissement.",
    },
    ar: {
      title: "تسجيل المدرسة",
      description: "إنشاء مدرسة أو فرع جديد في مؤسستك.",
    },
  },
  "u/classes": {
    en: {
      title: "Classes",
      description: "Manage your classes and groups",
    },
    fr: {
      title: "Classes",
      description: "Gérer vos classes et groupes",
    },
    ar: {
      title: "الأقسام",
      description: "إدارة الأقسام والمجموعات",
    },
  },
  "u/classes/create": {
    en: {
      title: "Student Registration",
      description: "Create a new student account and add them to your institution.",
    },
    fr: {
      title: "Inscription de l'étudiant",
      description: "Créer un nouveau compte étudiant et l'ajouter à votre établissement.",
    },
    ar: {
      title: "تسجيل الطالب",
      description: "إنشاء حساب طالب جديد وإضافته إلى مؤسستك.",
    },
  },
  "u/classes/class": {
    en: {
      title: "Title",
      description: "View and manage class details, students, and schedules.",
    },
    fr: {
      title: "Titre",
      description: "Voir et gérer les détails de la classe, les étudiants et les horaires.",
    },
    ar: {
      title: "العنوان",
      description: "عرض وإدارة تفاصيل الفصل والطلاب والجداول الزمنية.",
    },
  },
  "u/students": {
    en: {
      title: "Students",
      description: "Manage your students",
    },
    fr: {
      title: "Étudiants",
      description: "Gérez vos étudiants",
    },
    ar: {
      title: "الطلاب",
      description: "إدارة الطلاب",
    },
  },
  "u/students/student": {
    en: {
      title: "Student Profile",
      description: "View and manage student information and academic records.",
    },
    fr: {
      title: "Profil de l'étudiant",
      description: "Voir et gérer les informations et dossiers académiques de l'étudiant.",
    },
    ar: {
      title: "ملف الطالب",
      description: "عرض وإدارة معلومات الطالب والسجلات الأكاديمية.",
    },
  },
  "u/teachers": {
    en: {
      title: "Teachers",
      description: "Manage your teachers",
    },
    fr: {
      title: "Enseignants",
      description: "Gérez vos enseignants",
    },
    ar: {
      title: "المعلمون",
      description: "إدارة المعلمين",
    },
  },
  "u/teachers/create": {
    en: {
      title: "Teacher Registration",
      description: "Create a new teacher account and add them to your institution.",
    },
    fr: {
      title: "Inscription de l'enseignant",
      description: "Créer un nouveau compte enseignant et l'ajouter à votre établissement.",
    },
    ar: {
      title: "تسجيل المعلم",
      description: "إنشاء حساب معلم جديد وإضافته إلى مؤسستك.",
    },
  },
  "u/teachers/teacher": {
    en: {
      title: "Teacher Profile",
      description: "View and manage teacher information and assignments.",
    },
    fr: {
      title: "Profil de l'enseignant",
      description: "Voir et gérer les informations et missions de l'enseignant.",
    },
    ar: {
      title: "ملف المعلم",
      description: "عرض وإدارة معلومات المعلم والمهام.",
    },
  },
  "u/parents": {
    en: {
      title: "Parents",
      description: "Manage your parents",
    },
    fr: {
      title: "Parents",
      description: "Gérez vos parents",
    },
    ar: {
      title: "أولياء الأمور",
      description: "إدارة أولياء الأمور",
    },
  },
  "u/parents/create": {
    en: {
      title: "Parent Registration",
      description: "Create a new parent account and link them to students.",
    },
    fr: {
      title: "Inscription du parent",
      description: "Créer un nouveau compte parent et le lier aux étudiants.",
    },
    ar: {
      title: "تسجيل ولي الأمر",
      description: "إنشاء حساب ولي أمر جديد وربطه بالطلاب.",
    },
  },
  "u/parents/parent": {
    en: {
      title: "Parent Profile",
      description: "View and manage parent information and linked students.",
    },
    fr: {
      title: "Profil du parent",
      description: "Voir et gérer les informations du parent et les étudiants liés.",
    },
    ar: {
      title: "ملف ولي الأمر",
      description: "عرض وإدارة معلومات ولي الأمر والطلاب المرتبطين.",
    },
  },
  "u/staff": {
    en: {
      title: "Staff",
      description: "Manage your staff",
    },
    fr: {
      title: "Personnel",
      description: "Gérez votre personnel",
    },
    ar: {
      title: "الموظفون",
      description: "إدارة الموظفين",
    },
  },
  "u/staff/create": {
    en: {
      title: "Staff Registration",
      description: "Add a new staff member to your institution.",
    },
    fr: {
      title: "Inscription du personnel",
      description: "Ajouter un nouveau membre du personnel à votre établissement.",
    },
    ar: {
      title: "تسجيل الموظف",
      description: "إضافة موظف جديد إلى مؤسستك.",
    },
  },
  "u/staff/staff-member": {
    en: {
      title: "Staff Profile",
      description: "View and manage staff member information and roles.",
    },
    fr: {
      title: "Profil du personnel",
      description: "Voir et gérer les informations et rôles du membre du personnel.",
    },
    ar: {
      title: "ملف الموظف",
      description: "عرض وإدارة معلومات الموظف والأدوار.",
    },
  },
  "u/payments": {
    en: {
      title: "Payment Dashboard",
      description: "Track your transactions and payment history",
    },
    fr: {
      title: "Tableau de bord des paiements",
      description: "Suivez vos transactions et votre historique de paiements",
    },
    ar: {
      title: "لوحة المدفوعات",
      description: "تتبع معاملاتك وسجل المدفوعات",
    },
  },
  "u/payments/create-student-payment": {
    en: {
      title: "Create Student Payment",
      description: "Fill in the details to record a new payment for a student.",
    },
    fr: {
      title: "Créer un paiement étudiant",
      description: "Remplissez les détails pour enregistrer un nouveau paiement pour un étudiant.",
    },
    ar: {
      title: "إنشاء دفعة طالب",
      description: "أدخل التفاصيل لتسجيل دفعة جديدة للطالب.",
    },
  },
  "u/payments/create-payment-out": {
    en: {
      title: "Payment Out",
      description: "Record an outgoing payment or expense.",
    },
    fr: {
      title: "Paiement sortant",
      description: "Enregistrer un paiement sortant ou une dépense.",
    },
    ar: {
      title: "دفع صادر",
      description: "تسجيل دفعة صادرة أو مصروف.",
    },
  },
} satisfies Partial<Record<Route, LocaleHeads>>;

// Routes that share another route's texts.
export const pageHeads: Record<Route, LocaleHeads> = {
  ...heads,
  support: heads.contact,
  "u/schools/school": heads["u/schools"],
  "u/classes/edit": heads["u/classes"],
  "u/classes/duplicate": heads["u/classes"],
  "u/students/create": heads["u/classes/create"],
};

export const iconLinks: NonNullable<Metadata["icons"]> = {
  apple: "/apple-touch-icon.png",
  icon: [
    { url: "/apple-touch-icon.png", type: "image/png", sizes: "32x32" },
    { url: "/apple-touch-icon.png", type: "image/png", sizes: "16x16" },
  ],
  shortcut: "/favicon.ico",
};

/** The head of a route in a locale: its title, its description and the icon links. */
export function routeMetadata(locale: Locale, route: Route): Metadata {
  const head = pageHeads[route][locale];
  return { title: head.title, description: head.description, icons: iconLinks };
}
