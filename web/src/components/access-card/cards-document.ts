import {
  css,
  html,
  pageRule,
  type SafeHtml,
  type SchoolLines,
  type StyleRules,
  styleElement,
} from "@/lib/printing";
import { type CardRole, type CardUser, fullName, initials } from "./card-key";

/** One card to print: the person, the key it carries and its QR image. */
export type PrintedCard = { user: CardUser; cardKey: string; qrImage: string };

export type CardsDocumentInput = {
  cards: readonly PrintedCard[];
  role: CardRole;
  school: SchoolLines;
  /** The logo's absolute address: the frame has no base of its own. */
  logoUrl: string;
  /** The page's bundled font faces (`pageFontFaces`). */
  fontFaces: StyleRules;
};

export const cardsPerPage = 8;

/** The name's size in pixels and line height, by its length in characters. */
export function nameSize(name: string): { size: number; lineHeight: number } {
  const length = Array.from(name).length;
  if (length > 20) return { size: 14, lineHeight: 20 };
  if (length > 15) return { size: 18, lineHeight: 24 };
  if (length > 10) return { size: 20, lineHeight: 28 };
  return { size: 24, lineHeight: 32 };
}

function capitalised(word: string): string {
  return word.charAt(0).toUpperCase() + word.slice(1);
}

function pages<T>(items: readonly T[]): T[][] {
  const result: T[][] = [];
  for (let start = 0; start < items.length; start += cardsPerPage)
    result.push(items.slice(start, start + cardsPerPage));
  return result;
}

function card({ user, qrImage }: PrintedCard, input: CardsDocumentInput): SafeHtml {
  const name = fullName(user);
  const { size, lineHeight } = nameSize(name);
  const { school } = input;
  const schoolLines = [school.name, school.email, school.phone, school.location].filter(
    (line) => line !== "",
  );
  const photo = user.profilePicture?.trim() ?? "";
  return html`<article class="card">
  <header class="card-header">
    <div class="brand"><img class="logo" src="${input.logoUrl}" alt="" /><span>KELTO</span></div>
    <div class="school">${schoolLines.map((line) => html`<div>${line}</div>`)}</div>
  </header>
  <div class="rule"></div>
  <div class="card-body">
    <div class="identity">
      <div class="title-row"><span class="title">ACCESS CARD</span><span class="badge">${input.role.toUpperCase()}</span></div>
      <div class="accent"></div>
      <div class="photo"><span class="initials">${initials(user)}</span>${
        photo !== "" && html`<img data-photo src="${photo}" alt="" />`
      }</div>
      <div class="name" style="font-size: ${size}px; line-height: ${lineHeight}px">${name}</div>
      <div class="contact">${user.email ?? ""}</div>
      ${user.phoneNumber?.trim() && html`<div class="contact">${user.phoneNumber}</div>`}
    </div>
    <div class="code">
      <div class="code-box"><img src="${qrImage}" alt="" /></div>
      <div class="scan">SCAN FOR ACCESS</div>
    </div>
  </div>
</article>`;
}

function page(cards: readonly PrintedCard[], input: CardsDocumentInput): SafeHtml {
  const lastRow = Math.floor((cards.length - 1) / 2);
  return html`<section class="${cards.length === 1 && input.cards.length === 1 ? "page single" : "page"}">${cards.map(
    (entry, index) => {
      const row = Math.floor(index / 2);
      const left = index % 2 === 0;
      return html`<div class="cell">${card(entry, input)}${
        row < lastRow && html`<div class="cut-across">${left && html`<span class="scissors">✂</span>`}</div>`
      }${left && index !== cards.length - 1 && html`<div class="cut-down"><span class="scissors">✂</span></div>`}</div>`;
    },
  )}</section>`;
}

const cardStyles = css`
* { box-sizing: border-box; }
html, body { margin: 0; padding: 0; background: #ffffff; }
body { font-family: "Inter Variable", "Inter", "Cairo Variable", "Segoe UI", sans-serif; color: #090555;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.page { display: grid; grid-template-columns: repeat(2, 525px); gap: 24px; justify-content: center;
  align-content: center; min-height: 100vh; padding: 24px; }
.page:not(:last-child) { break-after: page; page-break-after: always; }
.page.single { display: block; min-height: 0; padding: 40px 0 0 0; }
.cell { position: relative; }
.card { width: 525px; background: #ffffff; border: 2px solid rgba(86, 82, 162, 0.24); border-radius: 16px;
  padding: 20px; display: flex; flex-direction: column; gap: 14px; break-inside: avoid; }
.card-header { display: flex; justify-content: space-between; align-items: flex-start; gap: 12px; }
.brand { display: flex; flex-direction: column; gap: 4px; }
.brand .logo { width: 34px; height: 33px; }
.brand span { font-size: 12px; font-weight: 700; color: #090555; letter-spacing: 1.5px; }
.school { font-size: 12px; font-weight: 500; color: #090555; line-height: 16px; text-align: right;
  max-width: 247px; overflow-wrap: anywhere; }
.rule { height: 2px; opacity: 0.4; background: linear-gradient(90deg, #5652a2, #ffc552, #5652a2); }
.card-body { display: flex; justify-content: space-between; gap: 16px; }
.identity { display: flex; flex-direction: column; gap: 8px; min-width: 0; flex: 1; }
.title-row { display: flex; align-items: center; gap: 10px; }
.title { font-size: 24px; font-weight: 700; color: #090555; }
.badge { background: #5652a2; color: #ffffff; font-size: 16px; padding: 2px 12px; border-radius: 999px; }
.accent { width: 72px; height: 4px; border-radius: 2px; background: linear-gradient(90deg, #5652a2, #ffc552); }
.photo { position: relative; width: 87px; height: 87px; border-radius: 50%; border: 3px solid rgba(86, 82, 162, 0.2);
  background: #5652a2; overflow: hidden; display: flex; align-items: center; justify-content: center; }
.photo .initials { color: #ffffff; font-weight: 700; font-size: 28px; }
.photo img { position: absolute; inset: 0; width: 100%; height: 100%; object-fit: cover; }
/* An Arabic name reads right to left, yet lines up with the contact lines under it. */
.name { font-weight: 700; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; unicode-bidi: plaintext;
  text-align: left; }
.contact { font-size: 14px; overflow-wrap: anywhere; }
.code { display: flex; flex-direction: column; align-items: center; gap: 8px; }
.code-box { width: 155px; height: 155px; background: #ffffff; border: 1.78px solid #ffd37c; border-radius: 12px;
  display: flex; align-items: center; justify-content: center; }
.code-box img { width: 139px; height: 139px; }
.scan { font-size: 10px; font-weight: 700; color: #ffc552; text-transform: uppercase; letter-spacing: 1px; }
.cut-across { position: absolute; left: 0; right: 0; bottom: -13px; border-top: 1.5px dashed #b0b0b0; }
.cut-down { position: absolute; top: 0; bottom: 0; right: -13px; border-left: 1.5px dashed #b0b0b0; }
.scissors { position: absolute; font-size: 12px; color: #b0b0b0; line-height: 1; background: #ffffff; }
.cut-across .scissors { left: -4px; top: -8px; }
.cut-down .scissors { top: -4px; left: -7px; }
@media print {
  .page { min-height: 0; padding: 16px; gap: 20px; zoom: 0.62; }
  .page.single { padding: 16px; }
}
`;

/** The printout of one or more access cards: eight to an A4 page, in two columns. */
export function accessCardsDocument(input: CardsDocumentInput): SafeHtml {
  const title = `${capitalised(input.role)} Access Cards`;
  return html`<html lang="en">
<head>
<meta charset="utf-8" />
<title>${title}</title>
${styleElement(input.fontFaces)}
${styleElement(pageRule("a4-portrait", 0.4))}
${styleElement(cardStyles)}
</head>
<body>${pages(input.cards).map((cards) => page(cards, input))}</body>
</html>`;
}
