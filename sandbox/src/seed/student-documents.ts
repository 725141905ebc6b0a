import { and, asc, eq, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { attachments, people, storedObjects, userDocuments } from "../database/schema";

const day = 86_400_000;

/** A one-page PDF holding a few lines of text, so a seeded document opens in any viewer. */
export function onePagePdf(lines: readonly string[]): Buffer {
  const quoted = (line: string) => line.replace(/[\\()]/g, (character) => `\\${character}`);
  const text = lines
    .map((line, index) => `BT /F1 14 Tf 72 ${760 - index * 24} Td (${quoted(line)}) Tj ET`)
    .join("\n");
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${Buffer.byteLength(text, "latin1")} >>\nstream\n${text}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  ];
  let body = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((object, index) => {
    offsets.push(Buffer.byteLength(body, "latin1"));
    body += `${index + 1} 0 obj\n${object}\nendobj\n`;
  });
  const table = Buffer.byteLength(body, "latin1");
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  body += offsets.map((offset) => `${String(offset).padStart(10, "0")} 00000 n \n`).join("");
  body += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${table}\n%%EOF\n`;
  return Buffer.from(body, "latin1");
}

/** Puts a PDF into the school's storage as one of its attachments; returns the attachment's id. */
export function storePdf(
  db: Queries,
  school: { id: string; accountId: string },
  file: { objectName: string; title: string; bytes: Buffer; at: number },
): string {
  db.insert(storedObjects)
    .values({
      name: file.objectName,
      schoolId: school.id,
      contentType: "application/pdf",
      size: file.bytes.length,
      bytes: file.bytes,
      storedAt: file.at,
    })
    .run();
  const attachmentId = newId();
  db.insert(attachments)
    .values({
      id: attachmentId,
      schoolId: school.id,
      accountId: school.accountId,
      objectName: file.objectName,
      // The address is made from the object's name when read, at whatever port the sandbox serves.
      url: file.objectName,
      title: file.title,
      type: "document",
      size: file.bytes.length,
      createdAt: file.at,
    })
    .run();
  return attachmentId;
}

/** The school's first students each get a certificate of enrolment among their documents. */
export function seedStudentDocuments(
  db: Queries,
  school: { id: string; accountId: string; name: string },
  now: number,
): void {
  const students = db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, school.id), eq(people.kind, "student"), isNull(people.leftAt)))
    .orderBy(asc(people.createdAt), asc(people.id))
    .limit(3)
    .all();
  for (const [index, student] of students.entries()) {
    const createdAt = now - (20 - index) * day;
    const bytes = onePagePdf([
      school.name,
      "Certificat de scolarite",
      `${student.name} ${student.last}`,
      `Matricule ${student.username}`,
    ]);
    const attachmentId = storePdf(db, school, {
      objectName: `${createdAt}_certificat-${student.username}.pdf`,
      title: "certificat-de-scolarite.pdf",
      bytes,
      at: createdAt,
    });
    db.insert(userDocuments)
      .values({
        id: newId(),
        schoolId: school.id,
        ownerId: student.id,
        title: "Certificat de scolarité",
        description: "Délivré par le secrétariat pour l'année en cours.",
        attachments: [attachmentId],
        createdAt,
      })
      .run();
  }
}
