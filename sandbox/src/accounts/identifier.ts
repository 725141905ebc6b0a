import { emailPattern } from "@kelto/contract";

/** Which account column a login identifier names. */
export type Identifier =
  | { column: "email"; value: string }
  | { column: "phone"; value: string }
  | { column: "username"; value: string };

/** "@name" is a user name, an e-mail address is an e-mail, digits are a phone number. */
export function classifyIdentifier(identifier: string): Identifier {
  const text = identifier.trim();
  if (text.startsWith("@")) return { column: "username", value: text.slice(1).toLowerCase() };
  if (emailPattern.test(text)) return { column: "email", value: text.toLowerCase() };
  if (/^\d+$/.test(text)) return { column: "phone", value: text };
  return { column: "username", value: text.toLowerCase() };
}
