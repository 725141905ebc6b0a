export type ContentPiece =
  | { kind: "text"; text: string }
  | { kind: "link"; text: string; href: string }
  | { kind: "mail"; text: string; href: string }
  | { kind: "tag"; text: string };

// A web address runs to a blank or "<"; an e-mail address is the usual name@host.tld; a tag is "#" and a word.
const pattern = /(https?:\/\/[^\s<]+)|([\p{L}\p{N}._%+-]+@[\p{L}\p{N}.-]+\.[\p{L}]{2,})|(#[\p{L}\p{N}_]+)/gu;
const trailingPunctuation = /[.,;:!?)\]}'"»]+$/u;
const longest = 40;

/** How an address is shown: host and path (no lone "/"), cut to 40 characters with "…". */
export function shownAddress(href: string): string {
  let shown = href;
  try {
    const url = new URL(href);
    shown = url.host + (url.pathname === "/" ? "" : url.pathname) + url.search + url.hash;
  } catch {
    shown = href.replace(/^https?:\/\//, "");
  }
  return shown.length > longest ? `${shown.slice(0, longest)}…` : shown;
}

/** Splits a post's text into plain text, links, mail links and tags; nothing in it is read as markup. */
export function contentPieces(content: string): ContentPiece[] {
  const pieces: ContentPiece[] = [];
  let at = 0;
  const push = (piece: ContentPiece) => {
    const last = pieces.at(-1);
    if (piece.kind === "text" && last?.kind === "text") last.text += piece.text;
    else if (piece.text !== "") pieces.push(piece);
  };
  for (const match of content.matchAll(pattern)) {
    const start = match.index;
    let found = match[0];
    push({ kind: "text", text: content.slice(at, start) });
    if (match[1] !== undefined) {
      const cut = found.replace(trailingPunctuation, "");
      push({ kind: "link", text: shownAddress(cut), href: cut });
      push({ kind: "text", text: found.slice(cut.length) });
    } else if (match[2] !== undefined) {
      found = match[2];
      push({ kind: "mail", text: found, href: `mailto:${found}` });
    } else {
      push({ kind: "tag", text: found });
    }
    at = start + match[0].length;
  }
  push({ kind: "text", text: content.slice(at) });
  return pieces;
}
