import type { Random } from "./random";

/** A person's name as the seed makes it; `last` is the family name. */
export interface SeedName {
  name: string;
  last: string;
  gender: "male" | "female";
}

// Algerian families write their names in Latin letters as the civil registry does, some in Arabic.
const maleFirst = [
  "Mohamed",
  "Amine",
  "Yacine",
  "Karim",
  "Walid",
  "Sofiane",
  "Abdelkader",
  "Mehdi",
  "Rayan",
  "Ilyes",
  "Anis",
  "Adem",
  "Islam",
  "Nassim",
  "Samir",
  "Redouane",
  "Hamza",
  "Youcef",
  "Bilal",
  "Aymen",
  "Abderrahmane",
  "Oussama",
  "Lotfi",
  "Mourad",
  "Farid",
  "Djamel",
  "Khaled",
  "Said",
  "Massinissa",
  "Idir",
];
const femaleFirst = [
  "Yasmine",
  "Meriem",
  "Amira",
  "Sarah",
  "Lina",
  "Ines",
  "Nour",
  "Imane",
  "Khadidja",
  "Fatima Zohra",
  "Asma",
  "Rania",
  "Chaima",
  "Aya",
  "Nesrine",
  "Lydia",
  "Kenza",
  "Manel",
  "Amel",
  "Nadia",
  "Samira",
  "Houda",
  "Malak",
  "Maroua",
  "Selma",
  "Tinhinane",
  "Dihia",
  "Wissem",
  "Soumia",
  "Hind",
];
const families = [
  "Benali",
  "Bouzid",
  "Belkacem",
  "Haddad",
  "Mansouri",
  "Cherif",
  "Boudiaf",
  "Saadi",
  "Khelifi",
  "Meziane",
  "Amrouche",
  "Hamidi",
  "Benaissa",
  "Brahimi",
  "Zerrouki",
  "Djebbar",
  "Benmoussa",
  "Bensalem",
  "Ait Ahmed",
  "Ouali",
  "Kaci",
  "Lounis",
  "Hamadi",
  "Bouchareb",
  "Taleb",
  "Rahmani",
  "Slimani",
  "Bekkouche",
  "Mekki",
  "Ferhat",
  "Yahiaoui",
  "Guerfi",
  "Larbi",
  "Benyahia",
  "Chaouch",
];
// A few families of the French community of Algiers.
const maleFrench = ["Nicolas", "Julien", "Thomas", "Pierre"];
const femaleFrench = ["Camille", "Sophie", "Claire", "Anne"];
const familiesFrench = ["Moreau", "Lefebvre", "Martin", "Girard"];
const maleArabic = ["محمد", "أحمد", "عبد الرحمن", "يوسف", "إسماعيل", "عمر", "زكرياء", "أنس"];
const femaleArabic = ["فاطمة", "مريم", "خديجة", "سارة", "آية", "هاجر", "أسماء", "رقية"];
const familiesArabic = [
  "بن علي",
  "بوزيد",
  "حداد",
  "منصوري",
  "شريف",
  "سعدي",
  "خليفي",
  "مزيان",
  "بلقاسم",
  "براهيمي",
];

/** A believable Algerian name: about one in eight is written in Arabic, a few are French. */
export function seedName(random: Random, gender?: "male" | "female", family?: string): SeedName {
  const chosen = gender ?? (random.chance(0.5) ? "male" : "female");
  const arabic = family === undefined ? random.chance(0.12) : /[\u0600-\u06ff]/.test(family);
  if (arabic) {
    return {
      name: random.pick(chosen === "male" ? maleArabic : femaleArabic),
      last: family ?? random.pick(familiesArabic),
      gender: chosen,
    };
  }
  const french = family === undefined ? random.chance(0.04) : familiesFrench.includes(family);
  if (french) {
    return {
      name: random.pick(chosen === "male" ? maleFrench : femaleFrench),
      last: family ?? random.pick(familiesFrench),
      gender: chosen,
    };
  }
  return {
    name: random.pick(chosen === "male" ? maleFirst : femaleFirst),
    last: family ?? random.pick(families),
    gender: chosen,
  };
}
