const upper = "ABCDEFGHJKLMNPQRSTUVWXYZ";
const lower = "abcdefghjkmnpqrstuvwxyz";
const digits = "23456789";
const symbols = "!@#$%&*_+-=";

/** A uniform whole number below `bound`; the form passes the browser's cryptographic source. */
export type RandomBelow = (bound: number) => number;

/** Draws from `crypto.getRandomValues`, rejecting the top of the range so every value is as likely. */
export const secureRandomBelow: RandomBelow = (bound) => {
  const limit = Math.floor(0x1_0000_0000 / bound) * bound;
  const word = new Uint32Array(1);
  do crypto.getRandomValues(word);
  while ((word[0] ?? 0) >= limit);
  return (word[0] ?? 0) % bound;
};

function pick(set: string, random: RandomBelow): string {
  return set.charAt(random(set.length));
}

function shuffled(characters: string[], random: RandomBelow): string[] {
  const result = [...characters];
  for (let index = result.length - 1; index > 0; index--) {
    const other = random(index + 1);
    [result[index], result[other]] = [result[other] as string, result[index] as string];
  }
  return result;
}

function firstWordCapitalised(text: string): string {
  const word = text.trim().split(/\s+/)[0] ?? "";
  return word.charAt(0).toUpperCase() + word.slice(1).toLowerCase();
}

/**
 * A password to hand to the new user: "First.Last", two digits and a symbol when both names are
 * known, else twelve shuffled characters. Short names get more digits until `minimum` is reached.
 */
export function generatePassword(
  name: string,
  last: string,
  minimum: number,
  random: RandomBelow = secureRandomBelow,
): string {
  if (name.trim() === "" || last.trim() === "") return twelveShuffled(random);
  return withDigitsAndSymbol(`${firstWordCapitalised(name)}.${firstWordCapitalised(last)}`, minimum, random);
}

/** A school's password: the first word of its name, two digits and a symbol; else twelve shuffled characters. */
export function generateSchoolPassword(
  name: string,
  minimum: number,
  random: RandomBelow = secureRandomBelow,
): string {
  if (name.trim() === "") return twelveShuffled(random);
  return withDigitsAndSymbol(firstWordCapitalised(name), minimum, random);
}

function twelveShuffled(random: RandomBelow): string {
  const all = upper + lower + digits + symbols;
  const characters = [pick(upper, random), pick(lower, random), pick(digits, random), pick(symbols, random)];
  for (let count = 0; count < 8; count++) characters.push(pick(all, random));
  return shuffled(characters, random).join("");
}

function withDigitsAndSymbol(words: string, minimum: number, random: RandomBelow): string {
  let number = pick(digits, random) + pick(digits, random);
  while (words.length + number.length + 1 < minimum) number += pick(digits, random);
  return words + number + pick(symbols, random);
}

export type StrengthLevel = "weak" | "medium" | "strong" | "veryStrong";
export type Strength = { level: StrengthLevel; percent: number; colour: "red" | "orange" | "green" };

/** One point each for length 8, an upper-case letter, a lower-case letter, a digit and a symbol. */
export function passwordStrength(password: string): Strength {
  if (password === "") return { level: "weak", percent: 0, colour: "red" };
  const points = [/.{8}/su, /\p{Lu}/u, /\p{Ll}/u, /\p{Nd}/u, /[^\p{L}\p{Nd}]/u].filter((rule) =>
    rule.test(password),
  ).length;
  if (points <= 2) return { level: "weak", percent: 20, colour: "red" };
  if (points === 3) return { level: "medium", percent: 50, colour: "orange" };
  if (points === 4) return { level: "strong", percent: 80, colour: "orange" };
  return { level: "veryStrong", percent: 100, colour: "green" };
}
