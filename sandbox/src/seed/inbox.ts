import { and, asc, eq, isNull, notInArray } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { accounts, branches, conversations, messages, people } from "../database/schema";
import { demoSchools } from "./schools";
import { onePagePdf, storePdf } from "./student-documents";

const day = 86_400_000;
const minute = 60_000;

// The preparation of a school outing with a teacher, over four days: long enough to page back through.
const outing: [fromSchool: boolean, content: string][][] = [
  [
    [true, "Bonjour, pouvons-nous parler de la sortie au musée du Bardo ?"],
    [false, "Bonjour, oui bien sûr. Vous pensez à quelle date ?"],
    [true, "Le jeudi de la semaine prochaine, si la classe n'a pas de devoir ce jour-là."],
    [false, "Jeudi me convient. Les élèves de 4e n'ont rien de prévu."],
    [true, "Combien d'élèves seront concernés ?"],
    [false, "Vingt-huit, avec deux absents réguliers."],
    [true, "Il faudra donc un bus de trente places."],
    [false, "Oui, et deux accompagnateurs au moins."],
    [true, "Je demande à M. Khelifi s'il est disponible."],
    [false, "Merci. Je peux aussi demander à Mme Boudiaf."],
  ],
  [
    [true, "M. Khelifi est d'accord pour accompagner."],
    [false, "Parfait. Mme Boudiaf aussi, elle a libéré sa matinée."],
    [true, "Le bus peut venir à 8h30 devant l'école."],
    [false, "C'est un peu tôt pour certains, 9h00 serait mieux."],
    [true, "Je vais voir avec le transporteur."],
    [false, "D'accord, tenez-moi au courant."],
    [true, "Le transporteur accepte 9h00. Retour prévu à 13h00."],
    [false, "Très bien, les élèves pourront déjeuner à la cantine."],
    [true, "Je préviens la cantine pour vingt-huit repas à 13h15."],
    [false, "Merci beaucoup."],
  ],
  [
    [false, "Faut-il une autorisation signée des parents ?"],
    [true, "Oui, je prépare le formulaire aujourd'hui."],
    [false, "Pouvez-vous y ajouter le numéro de l'accompagnateur ?"],
    [true, "Bien sûr, je mets le vôtre et celui de M. Khelifi."],
    [false, "Les élèves doivent-ils apporter quelque chose ?"],
    [true, "Une bouteille d'eau et un cahier pour prendre des notes."],
    [false, "Je leur donnerai une fiche de questions à remplir pendant la visite."],
    [true, "Excellente idée, envoyez-la moi et je l'imprime."],
    [false, "Je vous l'envoie ce soir."],
    [true, "Merci, bonne soirée."],
  ],
  [
    [true, "Voici le formulaire d'autorisation pour les parents."],
    [false, "Merci, il est très clair."],
    [false, "Je le distribue demain en classe."],
    [true, "Les autorisations sont à rendre avant mardi."],
    [false, "C'est noté, je ramasserai tout lundi."],
    [true, "Le musée confirme notre visite guidée à 9h45."],
    [false, "Super, les élèves sont impatients."],
    [true, "Merci pour votre aide dans l'organisation."],
  ],
];

/** A long conversation with a teacher the school has not written to yet, with one form attached. */
export function seedOutingConversation(
  db: Queries,
  school: { id: string; accountId: string; name: string },
  now: number,
): void {
  const talking = db
    .select({ id: conversations.personId })
    .from(conversations)
    .where(eq(conversations.schoolId, school.id))
    .all()
    .flatMap((row) => (row.id === null ? [] : [row.id]));
  const teacher = db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, school.id),
        eq(people.kind, "teacher"),
        isNull(people.leftAt),
        talking.length === 0 ? undefined : notInArray(people.id, talking),
      ),
    )
    .orderBy(asc(people.createdAt), asc(people.id))
    .get();
  if (teacher === undefined) return;
  const conversationId = newId();
  const startedAt = now - outing.length * day;
  db.insert(conversations)
    .values({ id: conversationId, schoolId: school.id, personId: teacher.id, createdAt: startedAt })
    .run();

  const formAt = startedAt + (outing.length - 1) * day + 9 * 60 * minute;
  const bytes = onePagePdf([
    school.name,
    "Autorisation de sortie",
    "Visite du musee du Bardo",
    "Signature du parent :",
  ]);
  const formId = storePdf(db, school, {
    objectName: `${formAt}_autorisation-de-sortie.pdf`,
    title: "autorisation-de-sortie.pdf",
    bytes,
    at: formAt,
  });

  outing.forEach((lines, dayIndex) => {
    const dayStart = startedAt + dayIndex * day + 9 * 60 * minute;
    lines.forEach(([fromSchool, content], turn) => {
      const createdAt = dayStart + turn * 4 * minute;
      db.insert(messages)
        .values({
          id: newId(),
          schoolId: school.id,
          conversationId,
          authorSchoolId: fromSchool ? school.id : null,
          content,
          attachments: createdAt === formAt ? [formId] : [],
          createdAt,
          editedAt: null,
          deletedAt: null,
        })
        .run();
    });
  });
}

// The demo school and its oldest branch agree on sharing a teacher for the exam revision weeks.
const revision: [fromOwner: boolean, content: string][] = [
  [true, "Bonjour, nos élèves de terminale auront des séances de révision du bac en mai."],
  [false, "Bonjour, les nôtres aussi. Voulez-vous que nous les organisions ensemble ?"],
  [true, "Volontiers. M. Khelifi pourrait assurer les mathématiques dans vos locaux le mardi."],
  [false, "Le mardi nous convient, la grande salle est libre de 14h00 à 17h00."],
  [true, "Parfait, je lui transmets. Combien d'élèves attendez-vous ?"],
  [false, "Une trentaine. Nous vous enverrons la liste la semaine prochaine."],
];

/** A conversation between the demo school and the first branch it opened. */
export function seedBranchConversation(db: Queries, now: number): void {
  const ownerSchoolId = db
    .select({ schoolId: accounts.schoolId })
    .from(accounts)
    .where(eq(accounts.username, demoSchools[0]?.username ?? ""))
    .get()?.schoolId;
  if (ownerSchoolId == null) return;
  const branch = db
    .select({ schoolId: branches.branchSchoolId })
    .from(branches)
    .where(eq(branches.ownerSchoolId, ownerSchoolId))
    .orderBy(asc(branches.createdAt), asc(branches.id))
    .get();
  if (branch === undefined) return;
  const conversationId = newId();
  // Two days ago from 10:00, Algiers time.
  const startedAt = Math.floor(now / day) * day - 2 * day + 9 * 60 * minute;
  db.insert(conversations)
    .values({
      id: conversationId,
      schoolId: ownerSchoolId,
      partnerSchoolId: branch.schoolId,
      createdAt: startedAt,
    })
    .run();
  revision.forEach(([fromOwner, content], turn) => {
    db.insert(messages)
      .values({
        id: newId(),
        schoolId: ownerSchoolId,
        conversationId,
        authorSchoolId: fromOwner ? ownerSchoolId : branch.schoolId,
        content,
        attachments: [],
        createdAt: startedAt + turn * 25 * minute,
        editedAt: null,
        deletedAt: null,
      })
      .run();
  });
}
