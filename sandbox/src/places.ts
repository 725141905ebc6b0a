import type { Location } from "@kelto/contract";

/** A commune the location search knows, with its Arabic name so that either spelling finds it. */
interface Place {
  commune: string;
  communeArabic: string;
  wilaya: string;
  wilayaArabic: string;
  lat: number;
  lang: number;
}

// biome-ignore format: one place a line reads as a table
const places: readonly Place[] = [
  { commune: "Alger Centre", communeArabic: "الجزائر الوسطى", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7763, lang: 3.0585 },
  { commune: "Hydra", communeArabic: "حيدرة", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7431, lang: 3.0428 },
  { commune: "El Biar", communeArabic: "الأبيار", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7667, lang: 3.0333 },
  { commune: "Bir Mourad Raïs", communeArabic: "بئر مراد رايس", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7375, lang: 3.05 },
  { commune: "Birkhadem", communeArabic: "بئر خادم", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7167, lang: 3.05 },
  { commune: "Kouba", communeArabic: "القبة", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7333, lang: 3.0833 },
  { commune: "Bab Ezzouar", communeArabic: "باب الزوار", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7213, lang: 3.185 },
  { commune: "Bordj El Kiffan", communeArabic: "برج الكيفان", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.75, lang: 3.1833 },
  { commune: "Chéraga", communeArabic: "الشراقة", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.7667, lang: 2.9594 },
  { commune: "Dély Ibrahim", communeArabic: "دالي إبراهيم", wilaya: "Alger", wilayaArabic: "الجزائر", lat: 36.75, lang: 2.9833 },
  { commune: "Oran", communeArabic: "وهران", wilaya: "Oran", wilayaArabic: "وهران", lat: 35.6971, lang: -0.6308 },
  { commune: "Bir El Djir", communeArabic: "بئر الجير", wilaya: "Oran", wilayaArabic: "وهران", lat: 35.72, lang: -0.55 },
  { commune: "Es Senia", communeArabic: "السانية", wilaya: "Oran", wilayaArabic: "وهران", lat: 35.65, lang: -0.6333 },
  { commune: "Constantine", communeArabic: "قسنطينة", wilaya: "Constantine", wilayaArabic: "قسنطينة", lat: 36.365, lang: 6.6147 },
  { commune: "El Khroub", communeArabic: "الخروب", wilaya: "Constantine", wilayaArabic: "قسنطينة", lat: 36.2636, lang: 6.6936 },
  { commune: "Annaba", communeArabic: "عنابة", wilaya: "Annaba", wilayaArabic: "عنابة", lat: 36.9, lang: 7.7667 },
  { commune: "Blida", communeArabic: "البليدة", wilaya: "Blida", wilayaArabic: "البليدة", lat: 36.47, lang: 2.8277 },
  { commune: "Boufarik", communeArabic: "بوفاريك", wilaya: "Blida", wilayaArabic: "البليدة", lat: 36.575, lang: 2.91 },
  { commune: "Sétif", communeArabic: "سطيف", wilaya: "Sétif", wilayaArabic: "سطيف", lat: 36.1898, lang: 5.4108 },
  { commune: "El Eulma", communeArabic: "العلمة", wilaya: "Sétif", wilayaArabic: "سطيف", lat: 36.15, lang: 5.6833 },
  { commune: "Tizi Ouzou", communeArabic: "تيزي وزو", wilaya: "Tizi Ouzou", wilayaArabic: "تيزي وزو", lat: 36.7169, lang: 4.0497 },
  { commune: "Béjaïa", communeArabic: "بجاية", wilaya: "Béjaïa", wilayaArabic: "بجاية", lat: 36.7509, lang: 5.0567 },
  { commune: "Batna", communeArabic: "باتنة", wilaya: "Batna", wilayaArabic: "باتنة", lat: 35.555, lang: 6.1741 },
  { commune: "Tlemcen", communeArabic: "تلمسان", wilaya: "Tlemcen", wilayaArabic: "تلمسان", lat: 34.8828, lang: -1.3167 },
  { commune: "Biskra", communeArabic: "بسكرة", wilaya: "Biskra", wilayaArabic: "بسكرة", lat: 34.85, lang: 5.7333 },
  { commune: "Djelfa", communeArabic: "الجلفة", wilaya: "Djelfa", wilayaArabic: "الجلفة", lat: 34.6667, lang: 3.25 },
  { commune: "Boumerdès", communeArabic: "بومرداس", wilaya: "Boumerdès", wilayaArabic: "بومرداس", lat: 36.7667, lang: 3.4772 },
  { commune: "Tipaza", communeArabic: "تيبازة", wilaya: "Tipaza", wilayaArabic: "تيبازة", lat: 36.5897, lang: 2.4475 },
  { commune: "Médéa", communeArabic: "المدية", wilaya: "Médéa", wilayaArabic: "المدية", lat: 36.2642, lang: 2.7539 },
  { commune: "Chlef", communeArabic: "الشلف", wilaya: "Chlef", wilayaArabic: "الشلف", lat: 36.1653, lang: 1.3345 },
  { commune: "Mostaganem", communeArabic: "مستغانم", wilaya: "Mostaganem", wilayaArabic: "مستغانم", lat: 35.9311, lang: 0.0892 },
  { commune: "Sidi Bel Abbès", communeArabic: "سيدي بلعباس", wilaya: "Sidi Bel Abbès", wilayaArabic: "سيدي بلعباس", lat: 35.1899, lang: -0.6308 },
  { commune: "Skikda", communeArabic: "سكيكدة", wilaya: "Skikda", wilayaArabic: "سكيكدة", lat: 36.8762, lang: 6.9092 },
  { commune: "Jijel", communeArabic: "جيجل", wilaya: "Jijel", wilayaArabic: "جيجل", lat: 36.8206, lang: 5.7667 },
  { commune: "Bordj Bou Arréridj", communeArabic: "برج بوعريريج", wilaya: "Bordj Bou Arréridj", wilayaArabic: "برج بوعريريج", lat: 36.0731, lang: 4.7611 },
  { commune: "Bouira", communeArabic: "البويرة", wilaya: "Bouira", wilayaArabic: "البويرة", lat: 36.375, lang: 3.9 },
  { commune: "M'Sila", communeArabic: "المسيلة", wilaya: "M'Sila", wilayaArabic: "المسيلة", lat: 35.7058, lang: 4.5419 },
  { commune: "Guelma", communeArabic: "قالمة", wilaya: "Guelma", wilayaArabic: "قالمة", lat: 36.4621, lang: 7.4261 },
  { commune: "Souk Ahras", communeArabic: "سوق أهراس", wilaya: "Souk Ahras", wilayaArabic: "سوق أهراس", lat: 36.2864, lang: 7.9511 },
  { commune: "Tébessa", communeArabic: "تبسة", wilaya: "Tébessa", wilayaArabic: "تبسة", lat: 35.4042, lang: 8.1242 },
  { commune: "Khenchela", communeArabic: "خنشلة", wilaya: "Khenchela", wilayaArabic: "خنشلة", lat: 35.4358, lang: 7.1433 },
  { commune: "Oum El Bouaghi", communeArabic: "أم البواقي", wilaya: "Oum El Bouaghi", wilayaArabic: "أم البواقي", lat: 35.8775, lang: 7.1136 },
  { commune: "Mila", communeArabic: "ميلة", wilaya: "Mila", wilayaArabic: "ميلة", lat: 36.4503, lang: 6.2644 },
  { commune: "El Tarf", communeArabic: "الطارف", wilaya: "El Tarf", wilayaArabic: "الطارف", lat: 36.7672, lang: 8.3138 },
  { commune: "Laghouat", communeArabic: "الأغواط", wilaya: "Laghouat", wilayaArabic: "الأغواط", lat: 33.8, lang: 2.865 },
  { commune: "Ghardaïa", communeArabic: "غرداية", wilaya: "Ghardaïa", wilayaArabic: "غرداية", lat: 32.4909, lang: 3.6734 },
  { commune: "Ouargla", communeArabic: "ورقلة", wilaya: "Ouargla", wilayaArabic: "ورقلة", lat: 31.9493, lang: 5.325 },
  { commune: "El Oued", communeArabic: "الوادي", wilaya: "El Oued", wilayaArabic: "الوادي", lat: 33.3683, lang: 6.8674 },
  { commune: "Béchar", communeArabic: "بشار", wilaya: "Béchar", wilayaArabic: "بشار", lat: 31.6167, lang: -2.2167 },
  { commune: "Adrar", communeArabic: "أدرار", wilaya: "Adrar", wilayaArabic: "أدرار", lat: 27.8742, lang: -0.2939 },
  { commune: "Tamanrasset", communeArabic: "تمنراست", wilaya: "Tamanrasset", wilayaArabic: "تمنراست", lat: 22.785, lang: 5.5228 },
  { commune: "Illizi", communeArabic: "إليزي", wilaya: "Illizi", wilayaArabic: "إليزي", lat: 26.4833, lang: 8.4667 },
  { commune: "Tindouf", communeArabic: "تندوف", wilaya: "Tindouf", wilayaArabic: "تندوف", lat: 27.6742, lang: -8.1478 },
  { commune: "Saïda", communeArabic: "سعيدة", wilaya: "Saïda", wilayaArabic: "سعيدة", lat: 34.8303, lang: 0.1517 },
  { commune: "Relizane", communeArabic: "غليزان", wilaya: "Relizane", wilayaArabic: "غليزان", lat: 35.7373, lang: 0.5559 },
  { commune: "Mascara", communeArabic: "معسكر", wilaya: "Mascara", wilayaArabic: "معسكر", lat: 35.3969, lang: 0.1403 },
  { commune: "Tiaret", communeArabic: "تيارت", wilaya: "Tiaret", wilayaArabic: "تيارت", lat: 35.3711, lang: 1.317 },
  { commune: "Aïn Defla", communeArabic: "عين الدفلى", wilaya: "Aïn Defla", wilayaArabic: "عين الدفلى", lat: 36.2639, lang: 1.9681 },
  { commune: "Tissemsilt", communeArabic: "تيسمسيلت", wilaya: "Tissemsilt", wilayaArabic: "تيسمسيلت", lat: 35.6072, lang: 1.8108 },
  { commune: "Aïn Témouchent", communeArabic: "عين تموشنت", wilaya: "Aïn Témouchent", wilayaArabic: "عين تموشنت", lat: 35.2975, lang: -1.14 },
  { commune: "El Bayadh", communeArabic: "البيض", wilaya: "El Bayadh", wilayaArabic: "البيض", lat: 33.6831, lang: 1.0192 },
  { commune: "Naâma", communeArabic: "النعامة", wilaya: "Naâma", wilayaArabic: "النعامة", lat: 33.2667, lang: -0.3167 },
];

/** Lower case without accents, so "setif" finds "Sétif". */
function folded(text: string): string {
  return text
    .normalize("NFD")
    .replace(/\p{Mn}/gu, "")
    .toLowerCase()
    .trim();
}

function toLocation(place: Place): Location {
  return {
    wilaya: place.wilaya,
    commune: place.commune,
    fullLocation: `${place.commune}, ${place.wilaya}`,
    coordinates: { lat: place.lat, lang: place.lang },
  };
}

const searchLimit = 10;

/** Places whose commune or wilaya, in either script, contains the keyword; those that start with it first. */
export function searchPlaces(keyword: string): Location[] {
  const wanted = folded(keyword);
  if (wanted === "") return [];
  const names = (place: Place) =>
    [place.commune, place.communeArabic, place.wilaya, place.wilayaArabic].map(folded);
  const matching = places.filter((place) => names(place).some((name) => name.includes(wanted)));
  const startsWith = (place: Place) => names(place).some((name) => name.startsWith(wanted));
  const ordered = [...matching.filter(startsWith), ...matching.filter((place) => !startsWith(place))];
  return ordered.slice(0, searchLimit).map(toLocation);
}

/** The place of a seeded account, by commune name; a missing name is a fault in the seed. */
export function placeNamed(commune: string): Location {
  const place = places.find((candidate) => candidate.commune === commune);
  if (place === undefined) throw new Error(`no place named ${commune}`);
  return toLocation(place);
}
