import type { SchoolType } from "@kelto/contract";

/** One demo school and the login of its account. */
export interface DemoSchool {
  schoolType: SchoolType;
  name: string;
  username: string;
  email: string;
  phone: string;
  verificationType: "email" | "phone";
  commune: string;
  representativeName: string;
  representativeRole: "owner" | "manager" | "secretary";
  approximateTeachers: number;
  approximateStudents: number;
  numberOfBranches: number;
  /** How long before today the school joined. */
  joinedDaysAgo: number;
}

/** Every demo account signs in with this password. */
export const demoPassword = "kelto1234";

/** The PIN (the settings' `classroomCode`) of every demo school. */
export const demoClassroomCode = "1234";

/** One school of each type; the first is the school that later data fills. */
export const demoSchools: readonly DemoSchool[] = [
  {
    schoolType: "private",
    name: "École Privée El Fadjr",
    username: "elfadjr",
    email: "elfadjr@kelto.localhost",
    phone: "0555102030",
    verificationType: "email",
    commune: "Hydra",
    representativeName: "Samira Benali",
    representativeRole: "owner",
    approximateTeachers: 38,
    approximateStudents: 420,
    numberOfBranches: 1,
    joinedDaysAgo: 812,
  },
  {
    schoolType: "support",
    name: "مدرسة ابن خلدون للدعم المدرسي",
    username: "ibnkhaldoun",
    email: "ibnkhaldoun@kelto.localhost",
    phone: "0661203040",
    verificationType: "phone",
    commune: "Oran",
    representativeName: "كريم بوزيد",
    representativeRole: "manager",
    approximateTeachers: 14,
    approximateStudents: 260,
    numberOfBranches: 1,
    joinedDaysAgo: 530,
  },
  {
    schoolType: "language",
    name: "Centre de Langues Tafat",
    username: "tafat",
    email: "tafat@kelto.localhost",
    phone: "0770304050",
    verificationType: "email",
    commune: "Tizi Ouzou",
    representativeName: "Lynda Amrouche",
    representativeRole: "owner",
    approximateTeachers: 9,
    approximateStudents: 180,
    numberOfBranches: 1,
    joinedDaysAgo: 410,
  },
  {
    schoolType: "formation",
    name: "Centre de Formation El Amel",
    username: "elamel",
    email: "elamel@kelto.localhost",
    phone: "0556405060",
    verificationType: "email",
    commune: "Sétif",
    representativeName: "Nabil Saadi",
    representativeRole: "manager",
    approximateTeachers: 16,
    approximateStudents: 310,
    numberOfBranches: 2,
    joinedDaysAgo: 365,
  },
  {
    schoolType: "preschool",
    name: "روضة البراعم",
    username: "albaraem",
    email: "albaraem@kelto.localhost",
    phone: "0662506070",
    verificationType: "phone",
    commune: "Blida",
    representativeName: "فاطمة الزهراء مزيان",
    representativeRole: "owner",
    approximateTeachers: 7,
    approximateStudents: 85,
    numberOfBranches: 1,
    joinedDaysAgo: 290,
  },
  {
    schoolType: "public",
    name: "Lycée Émir Abdelkader",
    username: "emirabdelkader",
    email: "emirabdelkader@kelto.localhost",
    phone: "0771607080",
    verificationType: "email",
    commune: "Constantine",
    representativeName: "Rachid Hamidi",
    representativeRole: "manager",
    approximateTeachers: 64,
    approximateStudents: 1150,
    numberOfBranches: 1,
    joinedDaysAgo: 640,
  },
  {
    schoolType: "university",
    name: "Université Ibn Rochd",
    username: "ibnrochd",
    email: "ibnrochd@kelto.localhost",
    phone: "0557708090",
    verificationType: "email",
    commune: "Annaba",
    representativeName: "Yacine Boudiaf",
    representativeRole: "secretary",
    approximateTeachers: 420,
    approximateStudents: 9800,
    numberOfBranches: 3,
    joinedDaysAgo: 720,
  },
  {
    schoolType: "private-university",
    name: "Université Privée Al Maarifa",
    username: "almaarifa",
    email: "almaarifa@kelto.localhost",
    phone: "0663809010",
    verificationType: "email",
    commune: "Chéraga",
    representativeName: "Amina Khelifi",
    representativeRole: "owner",
    approximateTeachers: 85,
    approximateStudents: 1400,
    numberOfBranches: 1,
    joinedDaysAgo: 450,
  },
];

/** The school of 5,000 students, added when the sandbox starts with `--large-school`. */
export const largeSchool: DemoSchool = {
  schoolType: "private",
  name: "Groupe Scolaire Ibn Badis",
  username: "ibnbadis",
  email: "ibnbadis@kelto.localhost",
  phone: "0558901020",
  verificationType: "email",
  commune: "Constantine",
  representativeName: "Mourad Bensalem",
  representativeRole: "manager",
  approximateTeachers: 150,
  approximateStudents: 5000,
  numberOfBranches: 1,
  joinedDaysAgo: 1200,
};
