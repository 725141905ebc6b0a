import type { NotificationType, SettingValue } from "@kelto/contract";
import { newId } from "../accounts/secret";
import type { LocalisedText } from "../database/schema";
import type { SeededUnit, SeedStory } from "./school-data";

const hour = 3_600_000;
const day = 24 * hour;

type Json = SettingValue;
type PersonRow = SeedStory["students"][number];

const dateIn = (instant: number, locale: "en-GB" | "fr-FR" | "ar-DZ") =>
  new Date(instant).toLocaleDateString(locale, { day: "numeric", month: "long" });

const fullName = (person: { name: string; last: string }) => `${person.name} ${person.last}`;
const personSnippet = (person: PersonRow): Json => ({
  _id: person.id,
  name: person.name,
  last: person.last,
  profilePicture: null,
});

const postTexts: { type: "simple" | "homework" | "quiz" | "poll"; content: string; explanation?: string }[] =
  [
    {
      type: "simple",
      content:
        "Chers parents, la réunion parents-professeurs du premier trimestre aura lieu jeudi à 14h00 dans la salle polyvalente. Votre présence est importante. #réunion",
    },
    {
      type: "homework",
      content: "Exercices 3, 4 et 7 page 52 à rendre sur la copie double. Soignez la rédaction.",
    },
    {
      type: "quiz",
      content: "Révision rapide avant le devoir : quelle est la dérivée de f(x) = x² + 3x ?",
      explanation: "On dérive terme à terme : (x²)' = 2x et (3x)' = 3.",
    },
    { type: "poll", content: "Sortie pédagogique du trimestre : quelle destination préférez-vous ?" },
    {
      type: "simple",
      content: "تذكير: آخر أجل لتسديد مستحقات الفصل الثاني هو نهاية هذا الشهر. شكرا لتفهمكم.",
    },
    {
      type: "homework",
      content: "Lire le chapitre 2 et préparer un résumé d'une page pour la séance de dimanche.",
    },
    {
      type: "simple",
      content:
        "Félicitations à nos élèves pour leurs résultats au concours de mathématiques de la wilaya ! 🎉",
    },
    {
      type: "simple",
      content: "Les cours de soutien du samedi reprennent la semaine prochaine, de 9h00 à 12h00.",
    },
  ];

const options: Record<"quiz" | "poll", { title: string; isCorrect: boolean }[]> = {
  quiz: [
    { title: "2x + 3", isCorrect: true },
    { title: "x + 3", isCorrect: false },
    { title: "2x", isCorrect: false },
  ],
  poll: [
    { title: "Musée du Bardo", isCorrect: false },
    { title: "Jardin d'essai du Hamma", isCorrect: false },
    { title: "Tipaza", isCorrect: false },
  ],
};

const submissionNotes = [
  "Voici mes exercices, j'ai eu du mal avec le 7.",
  "Travail terminé, merci.",
  "أرسلت الحل كاملا",
  "J'ai rédigé le résumé sur une page comme demandé.",
];

const commentTexts = [
  "Merci pour l'information.",
  "Bien reçu, merci madame.",
  "شكرا جزيلا على التوضيح",
  "Est-ce que l'exercice 7 est obligatoire ?",
  "Mon fils sera absent ce jour-là, est-ce possible de rattraper ?",
  "بارك الله فيكم",
  "Très bonne initiative !",
];

const conversationScripts: [boolean, string][][] = [
  [
    [
      false,
      "Bonjour, je voulais savoir si mon fils peut passer le devoir de rattrapage la semaine prochaine.",
    ],
    [true, "Bonjour, oui bien sûr. Le rattrapage est prévu dimanche à 10h00."],
    [false, "Merci beaucoup, il sera présent."],
  ],
  [
    [false, "السلام عليكم، هل يمكنني دفع مستحقات الشهر على دفعتين؟"],
    [true, "وعليكم السلام، نعم يمكن ذلك. الدفعة الثانية قبل نهاية الشهر."],
    [false, "شكرا لكم"],
  ],
  [
    [true, "Bonjour, pourriez-vous envoyer les notes du devoir surveillé avant jeudi ?"],
    [false, "Bonjour, c'est presque terminé, je les saisis demain matin."],
    [true, "Parfait, merci."],
  ],
  [
    [false, "Bonsoir, ma fille a oublié son cartable en classe aujourd'hui."],
    [true, "Bonsoir, il est gardé à l'accueil, elle peut le récupérer demain dès 7h30."],
  ],
  [
    [true, "Rappel : la réunion pédagogique est avancée à mercredi 15h00."],
    [false, "Bien noté."],
    [false, "Faut-il préparer le bilan du trimestre ?"],
    [true, "Oui, un bilan rapide par classe suffira."],
  ],
  [
    [false, "Bonjour, est-ce que la cantine sera ouverte pendant les vacances ?"],
    [true, "Bonjour, non, la cantine ferme pendant les vacances scolaires."],
  ],
];

/** The school's posts and conversations, and the notifications that tell it about them and the rest. */
export function seedActivity(story: SeedStory, level: "full" | "light"): void {
  const { rows, random, school, now } = story;
  const units = story.units.filter((unit) => unit.students.length > 0);
  if (units.length === 0) return;
  const people = rows.people as PersonRow[];
  const parents = people.filter((person) => person.kind === "parent");

  // Posts, with their comments, likes and votes.
  const postCount = level === "full" ? postTexts.length : 2;
  const posts: {
    id: string;
    unit: SeededUnit;
    content: string;
    author: PersonRow | null;
    createdAt: number;
  }[] = [];
  for (let index = 0; index < postCount; index++) {
    const text = postTexts[index] as (typeof postTexts)[number];
    const unit = units[index % units.length] as SeededUnit;
    const classroom = unit.classrooms[0];
    const teacher = people.find((person) => person.id === classroom?.teacherId) ?? null;
    const author = index % 3 === 1 ? teacher : null;
    const createdAt = now - (postCount - index) * 26 * hour;
    const id = newId();
    rows.posts.push({
      id,
      schoolId: school.id,
      classroomId: unit.kind === "classroom" ? unit.id : null,
      groupId: unit.kind === "group" ? unit.id : null,
      authorId: author?.id ?? null,
      type: text.type,
      content: text.content,
      attachments: [],
      deadline: text.type === "homework" ? createdAt + 4 * day : null,
      isObligatory: text.type === "homework" ? true : null,
      explanation: text.explanation ?? null,
      // A teacher's post waits for the school's approval; the last of them has not been looked at.
      isApproved: author === null ? null : index < postCount - 3,
      createdAt,
    });
    posts.push({ id, unit, content: text.content, author, createdAt });
    if (text.type === "quiz" || text.type === "poll") {
      const optionIds = options[text.type].map((option, position) => {
        const optionId = newId();
        rows.postOptions.push({
          id: optionId,
          schoolId: school.id,
          postId: id,
          position,
          ...option,
          description: null,
        });
        return optionId;
      });
      for (const student of random.sample(unit.students, Math.min(unit.students.length, 9))) {
        rows.postChoices.push({
          schoolId: school.id,
          postId: id,
          optionId: random.chance(0.6) ? (optionIds[0] as string) : random.pick(optionIds),
          personId: student.id,
          createdAt: createdAt + random.between(1, 20) * hour,
        });
      }
    }
    if (text.type === "homework") {
      // Some students have handed it in, the first of them late; one already has the school's answer.
      random.sample(unit.students, Math.min(unit.students.length, 4)).forEach((student, turn) => {
        rows.homeworkSubmissions.push({
          id: newId(),
          schoolId: school.id,
          postId: id,
          studentId: student.id,
          note: random.pick(submissionNotes),
          attachments: [],
          response: turn === 1 ? "Bon travail, continue ainsi." : null,
          createdAt: Math.min(now - hour, createdAt + (turn === 0 ? 5 * day : (turn + 1) * 9 * hour)),
        });
      });
    }
    const commenters = [...unit.students, ...parents].slice(0, 30);
    let parentComment: string | null = null;
    for (let turn = 0; turn < random.between(level === "full" ? 1 : 0, 4); turn++) {
      const commentId = newId();
      rows.postComments.push({
        id: commentId,
        schoolId: school.id,
        postId: id,
        parentId: turn > 0 && parentComment !== null && random.chance(0.3) ? parentComment : null,
        authorId: random.pick(commenters).id,
        content: random.pick(commentTexts),
        attachments: [],
        createdAt: Math.min(now - hour, createdAt + (turn + 1) * 2 * hour),
      });
      parentComment ??= commentId;
    }
    for (const liker of random.sample(commenters, random.between(0, Math.min(8, commenters.length)))) {
      rows.postLikes.push({
        schoolId: school.id,
        postId: id,
        likerId: liker.id,
        createdAt: createdAt + hour,
      });
    }
  }

  // Conversations with parents, teachers and students.
  const partners = [
    ...parents.slice(0, 3),
    ...story.teachers.slice(0, 2),
    ...(units[0]?.students.slice(0, 1) ?? []),
  ];
  const conversations: {
    id: string;
    person: PersonRow;
    last: { content: string; fromSchool: boolean; at: number };
  }[] = [];
  partners.slice(0, level === "full" ? conversationScripts.length : 2).forEach((person, index) => {
    const script = conversationScripts[index % conversationScripts.length] ?? [];
    const id = newId();
    const startedAt = now - (index + 1) * 19 * hour;
    rows.conversations.push({ id, schoolId: school.id, personId: person.id, createdAt: startedAt });
    script.forEach(([fromSchool, content], turn) => {
      rows.messages.push({
        id: newId(),
        schoolId: school.id,
        conversationId: id,
        authorSchoolId: fromSchool ? school.id : null,
        content,
        attachments: [],
        createdAt: startedAt + turn * 7 * 60_000,
        editedAt: null,
        deletedAt: null,
      });
    });
    const [fromSchool, content] = script.at(-1) ?? [true, ""];
    conversations.push({
      id,
      person,
      last: { content, fromSchool, at: startedAt + (script.length - 1) * 7 * 60_000 },
    });
  });

  seedNotifications(story, level, posts, conversations);
}

interface Told {
  type: NotificationType;
  at: number;
  title: LocalisedText;
  body: LocalisedText;
  payload: { [key: string]: Json };
}

function seedNotifications(
  story: SeedStory,
  level: "full" | "light",
  posts: { id: string; unit: SeededUnit; content: string; author: PersonRow | null; createdAt: number }[],
  conversations: {
    id: string;
    person: PersonRow;
    last: { content: string; fromSchool: boolean; at: number };
  }[],
): void {
  const { rows, random, school, now } = story;
  const people = new Map((rows.people as PersonRow[]).map((person) => [person.id, person]));
  const classrooms = new Map(rows.classrooms.map((classroom) => [classroom.id, classroom]));
  const told: Told[] = [];

  const groupTitles = new Map(rows.groups.map((group) => [group.id, group.title]));
  const classroomSnippet = (classroomId: string | null | undefined): Json => {
    const classroom = classroomId == null ? undefined : classrooms.get(classroomId);
    if (classroom === undefined) return null;
    const teacher = classroom.teacherId == null ? undefined : people.get(classroom.teacherId);
    return {
      _id: classroom.id,
      title: classroom.title,
      level: classroom.level ?? null,
      field: classroom.field ?? null,
      teacher: teacher === undefined ? null : personSnippet(teacher),
    };
  };
  const eventSnippet = (event: (typeof rows.calendarEvents)[number]): Json => ({
    _id: event.id,
    type: event.type,
    subType: event.subType ?? null,
    title: event.title ?? null,
    description: event.description ?? null,
    date: event.date,
    endTime: event.endTime ?? null,
    status: event.status ?? null,
    isDayBased: event.isDayBased,
    isOnline: event.isOnline,
    link: event.link ?? null,
    classroom: classroomSnippet(event.classroomId),
    group: event.groupId == null ? null : { _id: event.groupId, title: groupTitles.get(event.groupId) ?? "" },
  });
  const unitTitle = (unit: SeededUnit) => unit.title;
  /** Where an event takes place: its classroom, else (a day of attendance) its group. */
  const placeOf = (event: (typeof rows.calendarEvents)[number]) =>
    classrooms.get(event.classroomId ?? "")?.title ?? groupTitles.get(event.groupId ?? "") ?? "";

  for (const post of posts) {
    const classroom = unit0(post.unit);
    const author =
      post.author === null
        ? { name: school.name, profilePicture: null }
        : { name: fullName(post.author), profilePicture: null };
    const postSnippet: Json = {
      _id: post.id,
      classroom: { _id: post.unit.id, title: post.unit.title },
      owner: author,
    };
    const preview = post.content.length > 90 ? `${post.content.slice(0, 89)}…` : post.content;
    if (post.author !== null) {
      told.push({
        type: "post",
        at: post.createdAt,
        title: {
          en: `New post in ${unitTitle(post.unit)}`,
          fr: `Nouvelle publication dans ${unitTitle(post.unit)}`,
          ar: `منشور جديد في ${unitTitle(post.unit)}`,
        },
        body: { en: preview, fr: preview, ar: preview },
        payload: { post: postSnippet, classroom: classroom },
      });
    }
    const comment = rows.postComments.find((row) => row.postId === post.id);
    const commenter = comment?.authorId == null ? undefined : people.get(comment.authorId);
    if (comment !== undefined && commenter !== undefined) {
      const who = fullName(commenter);
      told.push({
        type: "comment",
        at: comment.createdAt,
        title: {
          en: `${who} commented on a post`,
          fr: `${who} a commenté une publication`,
          ar: `علّق ${who} على منشور`,
        },
        body: { en: comment.content, fr: comment.content, ar: comment.content },
        payload: { post: postSnippet, classroom, comment: { _id: comment.id as string } },
      });
    }
    const like = rows.postLikes.find((row) => row.postId === post.id);
    const liker = like === undefined ? undefined : people.get(like.likerId);
    if (like !== undefined && liker !== undefined) {
      const who = fullName(liker);
      told.push({
        type: "interaction",
        at: like.createdAt,
        title: { en: `${who} liked a post`, fr: `${who} a aimé une publication`, ar: `أعجب ${who} بمنشور` },
        body: { en: preview, fr: preview, ar: preview },
        payload: { post: postSnippet, classroom },
      });
    }
  }

  // A receipt's party is a person of the school, or a name (the school itself, an outsider).
  const partyOf = (id: string | null | undefined, name: string): Json => {
    const party = id == null ? undefined : people.get(id);
    return party === undefined ? name : { _id: party.id, name: party.name, last: party.last };
  };
  const recentReceipts = rows.receipts
    .filter((receipt) => receipt.type === "broker")
    .sort((a, b) => b.date - a.date)
    .slice(0, level === "full" ? 5 : 1);
  for (const receipt of recentReceipts) {
    const sender = receipt.senderName;
    const value = receipt.value.toLocaleString("fr-FR");
    told.push({
      type: "payment",
      at: receipt.date,
      title: { en: "Payment received", fr: "Paiement reçu", ar: "تم استلام دفعة" },
      body: {
        en: `${sender} paid ${value} DA for ${receipt.title}.`,
        fr: `${sender} a payé ${value} DA pour ${receipt.title}.`,
        ar: `دفع ${sender} مبلغ ${value} دج مقابل ${receipt.title}.`,
      },
      payload: {
        receipt: {
          _id: receipt.id as string,
          value: receipt.value,
          date: receipt.date,
          status: receipt.status,
          type: receipt.type,
          subType: receipt.subType ?? null,
          gateway: receipt.gateway,
          sender: partyOf(receipt.senderId, receipt.senderName),
          receiver: partyOf(receipt.receiverId, receipt.receiverName),
          note: null,
        },
      },
    });
  }

  const events = new Map(rows.calendarEvents.map((event) => [event.id, event]));
  // Absences the school was told of, and justifications that wait for its decision.
  const absences = rows.attendances.filter((row) => row.isPresent === false);
  const waiting = absences.filter(
    (row) => row.absenceReason != null && row.absenceDecision === "no-decision",
  );
  const unexplained = absences.filter((row) => row.absenceReason == null);
  const toldOf = [
    ...random.sample(unexplained, level === "full" ? 3 : 1),
    ...random.sample(waiting, level === "full" ? 2 : 1),
  ];
  for (const absence of toldOf) {
    const event = events.get(absence.eventId);
    const student = people.get(absence.studentId);
    if (event === undefined || student === undefined) continue;
    const where = placeOf(event);
    const who = fullName(student);
    const justification = absence.absenceReason != null && absence.absenceDecision === "no-decision";
    told.push({
      type: justification ? "request" : "attendance",
      at: Math.min(now - hour, (event.endTime ?? event.date) + 2 * hour),
      title: justification
        ? {
            en: "Absence justification submitted",
            fr: "Justificatif d'absence déposé",
            ar: "تم تقديم تبرير غياب",
          }
        : { en: "Absence recorded", fr: "Absence enregistrée", ar: "تسجيل غياب" },
      body: justification
        ? {
            en: `A justification was sent for ${who}'s absence from ${where} on ${dateIn(event.date, "en-GB")}.`,
            fr: `Un justificatif a été envoyé pour l'absence de ${who} en ${where} le ${dateIn(event.date, "fr-FR")}.`,
            ar: `تم إرسال تبرير لغياب ${who} عن ${where} يوم ${dateIn(event.date, "ar-DZ")}.`,
          }
        : {
            en: `${who} was absent from ${where} on ${dateIn(event.date, "en-GB")}.`,
            fr: `${who} était absent(e) en ${where} le ${dateIn(event.date, "fr-FR")}.`,
            ar: `غاب ${who} عن ${where} يوم ${dateIn(event.date, "ar-DZ")}.`,
          },
      payload: {
        event: eventSnippet(event),
        student: personSnippet(student),
        attendance: {
          _id: absence.id as string,
          event: { _id: event.id as string },
          student: personSnippet(student),
        },
      },
    });
  }

  for (const mark of random.sample(rows.marks, Math.min(rows.marks.length, level === "full" ? 3 : 1))) {
    const where = classrooms.get(mark.classroomId)?.title ?? "";
    const values = rows.markValues
      .filter((row) => row.markId === mark.id && row.value != null)
      .map((row) => row.value as number);
    const stats =
      values.length === 0
        ? null
        : {
            avg: Math.round((values.reduce((sum, value) => sum + value, 0) / values.length) * 100) / 100,
            max: Math.max(...values),
            min: Math.min(...values),
          };
    told.push({
      type: "mark",
      at: Math.min(now - hour, (mark.date ?? now) + 5 * day),
      title: { en: "Marks published", fr: "Notes publiées", ar: "نشر العلامات" },
      body: {
        en: `${mark.title} - ${where}: the marks are in.`,
        fr: `${mark.title} - ${where} : les notes sont disponibles.`,
        ar: `${mark.title} - ${where}: العلامات متاحة.`,
      },
      payload: {
        mark: {
          _id: mark.id as string,
          title: mark.title,
          type: mark.type,
          coefficient: mark.coefficient,
          maxValue: mark.maxValue,
          event: mark.eventId ?? null,
          date: mark.date ?? null,
          stats,
        },
      },
    });
  }

  const cancelled = rows.calendarEvents
    .filter((event) => event.status === "canceled")
    .slice(0, level === "full" ? 2 : 1);
  for (const event of cancelled) {
    const where = placeOf(event);
    told.push({
      type: "event",
      at: event.date - 3 * hour,
      title: { en: "Session cancelled", fr: "Séance annulée", ar: "إلغاء حصة" },
      body: {
        en: `The ${where} session of ${dateIn(event.date, "en-GB")} is cancelled.`,
        fr: `La séance de ${where} du ${dateIn(event.date, "fr-FR")} est annulée.`,
        ar: `أُلغيت حصة ${where} ليوم ${dateIn(event.date, "ar-DZ")}.`,
      },
      payload: { event: eventSnippet(event) },
    });
  }

  const upcoming = rows.calendarEvents
    .filter((event) => event.type === "mark" && event.date > now)
    .slice(0, level === "full" ? 3 : 1);
  for (const event of upcoming) {
    const where = placeOf(event);
    const title = event.title ?? "";
    told.push({
      type: "event",
      at: event.createdAt,
      title: { en: "Exam scheduled", fr: "Examen programmé", ar: "امتحان مبرمج" },
      body: {
        en: `${title} - ${where} on ${dateIn(event.date, "en-GB")}.`,
        fr: `${title} - ${where} le ${dateIn(event.date, "fr-FR")}.`,
        ar: `${title} - ${where} يوم ${dateIn(event.date, "ar-DZ")}.`,
      },
      payload: { event: eventSnippet(event) },
    });
  }

  for (const conversation of conversations.filter((entry) => !entry.last.fromSchool)) {
    const who = fullName(conversation.person);
    told.push({
      type: "inbox",
      at: conversation.last.at,
      title: { en: `New message from ${who}`, fr: `Nouveau message de ${who}`, ar: `رسالة جديدة من ${who}` },
      body: { en: conversation.last.content, fr: conversation.last.content, ar: conversation.last.content },
      payload: { userId: conversation.person.id, contactId: conversation.id },
    });
  }

  told.push({
    type: "advertise",
    at: now - 9 * day,
    title: {
      en: "Print every access card at once",
      fr: "Imprimez toutes les cartes d'accès d'un coup",
      ar: "اطبع كل بطاقات الدخول دفعة واحدة",
    },
    body: {
      en: "Select your students in the list and choose Print Cards: eight cards to a page, ready to cut.",
      fr: "Sélectionnez vos élèves dans la liste puis Imprimer les cartes : huit cartes par page, prêtes à découper.",
      ar: "حدّد تلاميذك في القائمة ثم اختر طباعة البطاقات: ثماني بطاقات في الصفحة جاهزة للقص.",
    },
    payload: {},
  });

  // The school read everything up to two days ago.
  const lastReadAt = now - 2 * day;
  rows.notificationReads.push({ schoolId: school.id, lastReadAt });
  for (const notice of told) {
    const at = Math.min(notice.at, now - 60_000);
    rows.notifications.push({
      id: newId(),
      schoolId: school.id,
      type: notice.type,
      title: notice.title,
      body: notice.body,
      payload: notice.payload,
      isRead: at <= lastReadAt,
      createdAt: at,
    });
  }
}

function unit0(unit: SeededUnit): Json {
  return { _id: unit.id, title: unit.title };
}
