import type { SchoolType } from "@kelto/contract";

/** How a school of each type is organised and charges its students. */
export interface SchoolShape {
  structure: "flat" | "grouped";
  payment: "modes" | "elements" | "none";
  modes: readonly ("monthly" | "sessional" | "hourly")[];
  /** Whether presence is taken at every session or once a day. */
  attendance: "session" | "day";
}

export const schoolShapes: Record<SchoolType, SchoolShape> = {
  support: {
    structure: "flat",
    payment: "modes",
    modes: ["monthly", "sessional", "hourly"],
    attendance: "session",
  },
  language: { structure: "flat", payment: "elements", modes: [], attendance: "session" },
  formation: { structure: "grouped", payment: "elements", modes: [], attendance: "session" },
  private: { structure: "grouped", payment: "elements", modes: [], attendance: "day" },
  preschool: { structure: "grouped", payment: "modes", modes: ["monthly"], attendance: "day" },
  public: { structure: "grouped", payment: "none", modes: [], attendance: "session" },
  university: { structure: "grouped", payment: "none", modes: [], attendance: "session" },
  "private-university": { structure: "grouped", payment: "elements", modes: [], attendance: "day" },
};

export interface SubjectPlan {
  title: string;
  field: string;
}

/** A class (flat schools) or a group with its subjects (grouped schools). */
export interface UnitPlan {
  title: string;
  level: string | null;
  academicYear: string | null;
  major: string | null;
  /** Flat: the class's own subject; grouped: one classroom each. */
  subjects: readonly SubjectPlan[];
}

const math = { title: "Mathématiques", field: "mathematics" };
const arabic = { title: "Langue arabe", field: "arabic" };
const french = { title: "Français", field: "french" };
const english = { title: "Anglais", field: "english" };
const physics = { title: "Sciences physiques", field: "physics" };
const sciences = { title: "Sciences naturelles", field: "naturalSciences" };
const islamic = { title: "Éducation islamique", field: "islamicStudies" };
const history = { title: "Histoire-Géographie", field: "historyGeography" };
const philosophy = { title: "Philosophie", field: "philosophy" };
const informatics = { title: "Informatique", field: "informatics" };

const middleSchool = [math, arabic, french, english, physics, sciences, islamic, history];
const highSchool = [math, physics, sciences, arabic, french, english, philosophy];

const unit = (
  title: string,
  level: string | null,
  academicYear: string | null,
  major: string | null,
  subjects: readonly SubjectPlan[],
): UnitPlan => ({ title, level, academicYear, major, subjects });

/** The teaching units each type of school starts with. */
export const unitPlans: Record<SchoolType, readonly UnitPlan[]> = {
  private: [
    unit("5AP - Groupe A", "primaire", "5", null, [math, arabic, french, islamic, sciences]),
    unit("1AM - Groupe A", "cem", "1", null, middleSchool),
    unit("2AM - Groupe A", "cem", "2", null, middleSchool),
    unit("4AM - Groupe A", "cem", "4", null, middleSchool),
    unit("1AS - Sciences", "lycee", "1", "scientifiques", highSchool),
    unit("3AS - Sciences expérimentales", "lycee", "3", "scientifique", highSchool),
  ],
  support: [
    unit("Mathématiques 3AS - préparation BAC", "lycee", "3", null, [math]),
    unit("Physique 4AM - préparation BEM", "cem", "4", null, [physics]),
    unit("Anglais 2AS", "lycee", "2", null, [english]),
  ],
  language: [
    unit("Anglais B1 - cours du soir", null, null, null, [english]),
    unit("Français A2", null, null, null, [french]),
    unit("Allemand A1", null, null, null, [{ title: "Allemand", field: "otherSubject" }]),
  ],
  formation: [
    unit("Développement web - promotion 2026", null, null, "otherMajor", [
      { title: "HTML et CSS", field: "informatics" },
      { title: "JavaScript", field: "informatics" },
      english,
    ]),
    unit("Comptabilité et gestion", null, null, "gestionEconomie", [
      { title: "Comptabilité générale", field: "otherSubject" },
      { title: "Fiscalité", field: "otherSubject" },
      informatics,
    ]),
  ],
  preschool: [
    unit("Petite section", "general", "general", null, [
      { title: "Éveil et langage", field: "arabic" },
      { title: "Motricité", field: "physicalEducation" },
    ]),
    unit("Grande section", "general", "general", null, [
      { title: "Pré-lecture", field: "french" },
      { title: "Dessin et musique", field: "art" },
    ]),
  ],
  public: [
    unit("1AS Sciences - classe 2", "lycee", "1", "scientifiques", [math, physics, arabic]),
    unit("2AS Lettres et philosophie", "lycee", "2", "lettresPhilosophie", [arabic, philosophy, history]),
  ],
  university: [
    unit("L1 Informatique - section A", "university", "general", "otherMajor", [
      { title: "Algorithmique", field: "informatics" },
      { title: "Analyse 1", field: "mathematics" },
    ]),
    unit("M1 Réseaux et télécommunications", "university", "general", "otherMajor", [
      { title: "Réseaux avancés", field: "informatics" },
      { title: "Anglais technique", field: "english" },
    ]),
  ],
  "private-university": [
    unit("Licence Management - L2", "university", "general", "gestionEconomie", [
      { title: "Marketing", field: "otherSubject" },
      { title: "Finance d'entreprise", field: "otherSubject" },
    ]),
    unit("Master Finance - M1", "university", "general", "gestionEconomie", [
      { title: "Marchés financiers", field: "otherSubject" },
      { title: "Statistiques", field: "mathematics" },
    ]),
  ],
};

export const staffRoles = [
  "principal",
  "secretary",
  "accountant",
  "receptionist",
  "security",
  "cleaner",
  "nurse",
  "it_support",
];

export const colours = [
  "#5652a2",
  "#e74c3c",
  "#3498db",
  "#2ecc71",
  "#f39c12",
  "#9b59b6",
  "#1abc9c",
  "#e67e22",
];
