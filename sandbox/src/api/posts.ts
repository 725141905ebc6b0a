import type { PostAttachment, PostOptionInput, PostPerson } from "@kelto/contract";
import { and, asc, desc, eq, inArray, isNull, lt, or, type SQL, sql } from "drizzle-orm";
import type { SQLiteColumn } from "drizzle-orm/sqlite-core";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import {
  accounts,
  attachments,
  classrooms,
  commentLikes,
  groups,
  homeworkSubmissions,
  people,
  postBookmarks,
  postChoices,
  postComments,
  postLikes,
  postOptions,
  posts,
} from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import type { Call, Reply, SchoolContext } from "./context";
import { decodeCursor, encodeCursor } from "./notifications";
import { schoolTexts } from "./school-texts";

const texts = {
  created: { en: "Post created successfully!", fr: "Publication créée !", ar: "تم إنشاء المنشور بنجاح!" },
  updated: { en: "Post updated!", fr: "Publication modifiée !", ar: "تم تحديث المنشور!" },
  deleted: { en: "Post deleted!", fr: "Publication supprimée !", ar: "تم حذف المنشور!" },
  unitMissing: {
    en: "This class is not one of your school's.",
    fr: "Cette classe n'appartient pas à votre école.",
    ar: "هذا القسم ليس من مدرستك.",
  },
  postMissing: {
    en: "This post does not exist.",
    fr: "Cette publication n'existe pas.",
    ar: "هذا المنشور غير موجود.",
  },
  commentMissing: {
    en: "This comment does not exist.",
    fr: "Ce commentaire n'existe pas.",
    ar: "هذا التعليق غير موجود.",
  },
  attachmentMissing: {
    en: "An attached file is not one of your school's.",
    fr: "Un fichier joint n'appartient pas à votre école.",
    ar: "أحد الملفات المرفقة ليس من مدرستك.",
  },
  optionsNeeded: {
    en: "A quiz or poll needs at least two options.",
    fr: "Un quiz ou un sondage demande au moins deux choix.",
    ar: "يحتاج الاختبار أو الاستطلاع إلى خيارين على الأقل.",
  },
  typeFixed: {
    en: "The type of a post cannot be changed.",
    fr: "Le type d'une publication ne peut pas être changé.",
    ar: "لا يمكن تغيير نوع المنشور.",
  },
  optionMissing: {
    en: "This option is not one of the post's.",
    fr: "Ce choix n'appartient pas à la publication.",
    ar: "هذا الخيار ليس من خيارات المنشور.",
  },
  wrongKind: {
    en: "This post does not take that answer.",
    fr: "Cette publication n'accepte pas cette réponse.",
    ar: "هذا المنشور لا يقبل هذه الإجابة.",
  },
  alreadyChosen: {
    en: "You have already answered.",
    fr: "Vous avez déjà répondu.",
    ar: "لقد أجبت من قبل.",
  },
  notWaiting: {
    en: "This post is not waiting for approval.",
    fr: "Cette publication n'attend pas d'approbation.",
    ar: "هذا المنشور لا ينتظر الموافقة.",
  },
  approved: { en: "Post approved.", fr: "Publication approuvée.", ar: "تمت الموافقة على المنشور." },
  rejected: { en: "Post rejected.", fr: "Publication refusée.", ar: "تم رفض المنشور." },
  commented: { en: "Comment added.", fr: "Commentaire ajouté.", ar: "تمت إضافة التعليق." },
  commentDeleted: { en: "Comment deleted.", fr: "Commentaire supprimé.", ar: "تم حذف التعليق." },
  submissionMissing: {
    en: "This submission does not exist.",
    fr: "Ce rendu n'existe pas.",
    ar: "هذا التسليم غير موجود.",
  },
  responded: { en: "Response sent.", fr: "Réponse envoyée.", ar: "تم إرسال الرد." },
} satisfies Record<string, Record<Locale, string>>;

type TextKey = keyof typeof texts;
type PostRow = typeof posts.$inferSelect;
type CommentRow = typeof postComments.$inferSelect;

/** A cursor this list never handed out. */
const cursorRefused = (context: SchoolContext) => ({
  status: "error" as const,
  message: schoolTexts.cursorInvalid(context.locale),
});

function refuse(context: SchoolContext, key: TextKey) {
  return { status: "error", message: texts[key][context.locale] } as const;
}

function done(context: SchoolContext, key: TextKey) {
  return { status: "success", message: texts[key][context.locale] } as const;
}

/** A unit id of the school: a classroom or a group. */
function unitOf(
  db: Queries,
  schoolId: string,
  id: string,
): { kind: "classroom" | "group"; id: string } | null {
  const classroom = db
    .select({ id: classrooms.id })
    .from(classrooms)
    .where(and(eq(classrooms.id, id), eq(classrooms.schoolId, schoolId)))
    .get();
  if (classroom !== undefined) return { kind: "classroom", id };
  const group = db
    .select({ id: groups.id })
    .from(groups)
    .where(and(eq(groups.id, id), eq(groups.schoolId, schoolId)))
    .get();
  return group === undefined ? null : { kind: "group", id };
}

/** The latest first; the cursor is the last row's time and id. */
function pageOf<Row extends { createdAt: number; id: string }>(
  rows: Row[],
  numItems: number,
): { page: Row[]; cursor: string | null; isDone: boolean } {
  const page = rows.slice(0, numItems);
  const isDone = rows.length <= numItems;
  const last = page.at(-1);
  return { page, isDone, cursor: isDone || last === undefined ? null : encodeCursor(last) };
}

function before(
  table: typeof posts | typeof postComments | typeof homeworkSubmissions,
  cursor: string | null,
) {
  if (cursor === null) return { ok: true as const, where: undefined };
  const after = decodeCursor(cursor);
  if (after === undefined) return { ok: false as const };
  return {
    ok: true as const,
    where: or(
      lt(table.createdAt, after.createdAt),
      and(eq(table.createdAt, after.createdAt), lt(table.id, after.id)),
    ),
  };
}

function filesById(context: SchoolContext, ids: readonly string[]): Map<string, PostAttachment> {
  const wanted = [...new Set(ids)];
  if (wanted.length === 0) return new Map();
  const rows = context.db
    .select()
    .from(attachments)
    .where(and(inArray(attachments.id, wanted), eq(attachments.schoolId, context.schoolId)))
    .all();
  return new Map(
    rows.map((file) => [
      file.id,
      {
        _id: file.id,
        url: publicUrl(context.origins.storage, file.objectName),
        title: file.title,
        type: file.type,
        size: file.size,
        isDeleted: false,
      },
    ]),
  );
}

function ownAttachments(context: SchoolContext, ids: readonly string[] | undefined): boolean {
  const wanted = [...new Set(ids ?? [])];
  return wanted.length === 0 || filesById(context, wanted).size === wanted.length;
}

/** Authors by id; a null author is the school itself, shown under its account. */
function authorsOf(
  context: SchoolContext,
  ids: readonly (string | null)[],
): (id: string | null) => PostPerson {
  const wanted = [...new Set(ids.filter((id): id is string => id !== null))];
  const found = new Map(
    (wanted.length === 0
      ? []
      : context.db
          .select({
            id: people.id,
            name: people.name,
            last: people.last,
            profilePicture: people.profilePicture,
          })
          .from(people)
          .where(and(inArray(people.id, wanted), eq(people.schoolId, context.schoolId)))
          .all()
    ).map((person) => [person.id, person]),
  );
  const school = context.db.select().from(accounts).where(eq(accounts.id, context.account.id)).get();
  return (id) => {
    const person = id === null ? undefined : found.get(id);
    if (person !== undefined) {
      return { _id: person.id, name: person.name, last: person.last, profilePicture: person.profilePicture };
    }
    return {
      _id: context.account.id,
      name: school?.name ?? "",
      last: school?.last ?? "",
      profilePicture: school?.profilePicture ?? null,
    };
  };
}

const countBy = (column: SQLiteColumn) => sql<number>`count(${column})`;

/** Posts as the interface reads them: with the school's own like, bookmark and choice. */
function postRecords(context: SchoolContext, rows: PostRow[]) {
  if (rows.length === 0) return [];
  const { db, schoolId } = context;
  const me = context.account.id;
  const ids = rows.map((row) => row.id);
  const files = filesById(
    context,
    rows.flatMap((row) => row.attachments),
  );
  const author = authorsOf(
    context,
    rows.map((row) => row.authorId),
  );
  const likes = new Map(
    db
      .select({ postId: postLikes.postId, count: countBy(postLikes.postId) })
      .from(postLikes)
      .where(inArray(postLikes.postId, ids))
      .groupBy(postLikes.postId)
      .all()
      .map((row) => [row.postId, row.count]),
  );
  const liked = new Set(
    db
      .select({ postId: postLikes.postId })
      .from(postLikes)
      .where(and(inArray(postLikes.postId, ids), eq(postLikes.likerId, me)))
      .all()
      .map((row) => row.postId),
  );
  const bookmarked = new Set(
    db
      .select({ postId: postBookmarks.postId })
      .from(postBookmarks)
      .where(and(inArray(postBookmarks.postId, ids), eq(postBookmarks.schoolId, schoolId)))
      .all()
      .map((row) => row.postId),
  );
  const comments = new Map(
    db
      .select({ postId: postComments.postId, count: countBy(postComments.postId) })
      .from(postComments)
      .where(inArray(postComments.postId, ids))
      .groupBy(postComments.postId)
      .all()
      .map((row) => [row.postId, row.count]),
  );
  const options = db
    .select()
    .from(postOptions)
    .where(inArray(postOptions.postId, ids))
    .orderBy(asc(postOptions.position))
    .all();
  const votes = new Map(
    db
      .select({ optionId: postChoices.optionId, count: countBy(postChoices.optionId) })
      .from(postChoices)
      .where(inArray(postChoices.postId, ids))
      .groupBy(postChoices.optionId)
      .all()
      .map((row) => [row.optionId, row.count]),
  );
  const chosen = new Map(
    db
      .select({ postId: postChoices.postId, optionId: postChoices.optionId })
      .from(postChoices)
      .where(and(inArray(postChoices.postId, ids), eq(postChoices.personId, me)))
      .all()
      .map((row) => [row.postId, row.optionId]),
  );
  return rows.map((row) => {
    const own = options.filter((option) => option.postId === row.id);
    const total = own.reduce((sum, option) => sum + (votes.get(option.id) ?? 0), 0) || 1;
    return {
      _id: row.id,
      type: row.type,
      content: row.content,
      owner: author(row.authorId),
      createdAt: row.createdAt,
      attachments: row.attachments.flatMap((id) => files.get(id) ?? []),
      deadline: row.deadline,
      isObligatory: row.isObligatory,
      explanation: row.explanation,
      ...(row.type === "quiz" || row.type === "poll"
        ? {
            options: own.map((option) => {
              const count = votes.get(option.id) ?? 0;
              return {
                _id: option.id,
                title: option.title,
                description: option.description,
                isCorrect: option.isCorrect,
                count,
                percentage: Math.round((count / total) * 100),
              };
            }),
          }
        : {}),
      ...(chosen.has(row.id) ? { hasSubmittedChoice: chosen.get(row.id) } : {}),
      isApproved: row.isApproved,
      hasInteracted: liked.has(row.id),
      interactionsCount: likes.get(row.id) ?? 0,
      hasBookmarked: bookmarked.has(row.id),
      commentsCount: comments.get(row.id) ?? 0,
    };
  });
}

function postRow(context: SchoolContext, id: string): PostRow | undefined {
  return context.db
    .select()
    .from(posts)
    .where(and(eq(posts.id, id), eq(posts.schoolId, context.schoolId)))
    .get();
}

/** Reads one page of a unit's posts; `where` narrows it (the homework tab). */
function readPosts(
  context: SchoolContext,
  unit: SQL | undefined,
  kinds: SQL | undefined,
  pagination: {
    numItems: number;
    cursor: string | null;
  },
) {
  const from = before(posts, pagination.cursor);
  if (!from.ok) return cursorRefused(context);
  const rows = context.db
    .select()
    .from(posts)
    .where(and(eq(posts.schoolId, context.schoolId), unit, kinds, from.where))
    .orderBy(desc(posts.createdAt), desc(posts.id))
    .limit(pagination.numItems + 1)
    .all();
  const { page, cursor, isDone } = pageOf(rows, pagination.numItems);
  return { status: "success" as const, payload: { posts: postRecords(context, page), cursor, isDone } };
}

/** A unit's own posts and those sent to every class of the school. */
function forUnit(unitId: string): SQL | undefined {
  return or(
    eq(posts.classroomId, unitId),
    eq(posts.groupId, unitId),
    and(isNull(posts.classroomId), isNull(posts.groupId)),
  );
}

const assignments = inArray(posts.type, ["homework", "quiz"]);

export function getPosts({ body, context }: Call<"/post/get-posts">): Reply<"/post/get-posts"> {
  if (unitOf(context.db, context.schoolId, body.classroomId) === null) return refuse(context, "unitMissing");
  return readPosts(context, forUnit(body.classroomId), undefined, body.pagination);
}

export function getHomeworksQuizs({
  body,
  context,
}: Call<"/post/get-homeworks-quizs">): Reply<"/post/get-homeworks-quizs"> {
  if (unitOf(context.db, context.schoolId, body.classroomId)?.kind !== "classroom") {
    return refuse(context, "unitMissing");
  }
  return readPosts(context, forUnit(body.classroomId), assignments, body.pagination);
}

export function getGroupHomeworksQuizs({
  body,
  context,
}: Call<"/post/get-group-homeworks-quizs">): Reply<"/post/get-group-homeworks-quizs"> {
  if (unitOf(context.db, context.schoolId, body.groupId)?.kind !== "group")
    return refuse(context, "unitMissing");
  // A group's assignments are its own and those of its subjects.
  const subjects = context.db
    .select({ id: classrooms.id })
    .from(classrooms)
    .where(and(eq(classrooms.groupId, body.groupId), eq(classrooms.schoolId, context.schoolId)))
    .all()
    .map((row) => row.id);
  const unit = or(
    forUnit(body.groupId),
    subjects.length === 0 ? undefined : inArray(posts.classroomId, subjects),
  );
  return readPosts(context, unit, assignments, body.pagination);
}

export function getPost({ body, context }: Call<"/post/get-post">): Reply<"/post/get-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const [record] = postRecords(context, [row]);
  return { status: "success", payload: { post: record as NonNullable<typeof record> } };
}

type PostBody = Call<"/post/create-post">["body"];

/** Checks what a create or update asks for; returns the refusal, else the unit columns. */
function checkPost(context: SchoolContext, body: PostBody) {
  const target = body.postData.classrooms[0] as string;
  let unit: { classroomId: string | null; groupId: string | null } = { classroomId: null, groupId: null };
  if (target !== "all") {
    const found = unitOf(context.db, context.schoolId, target);
    if (found === null) return { refusal: "unitMissing" as const };
    unit =
      found.kind === "classroom"
        ? { classroomId: found.id, groupId: null }
        : { classroomId: null, groupId: found.id };
  }
  if (!ownAttachments(context, body.postData.attachments)) return { refusal: "attachmentMissing" as const };
  const choosing = body.postData.type === "quiz" || body.postData.type === "poll";
  if (choosing && (body.options?.length ?? 0) < 2) return { refusal: "optionsNeeded" as const };
  return { unit, refusal: undefined };
}

function postColumns(body: PostBody) {
  const data = body.postData;
  const homework = data.type === "homework";
  return {
    content: data.content,
    attachments: data.attachments ?? [],
    deadline: homework ? data.deadline : null,
    isObligatory: homework ? data.isObligatory : null,
    explanation: data.type === "quiz" || data.type === "poll" ? data.explanation : null,
  };
}

function newOption(
  context: SchoolContext,
  postId: string,
  position: number,
  option: Exclude<PostOptionInput, { _id: string; title?: undefined }>,
) {
  return {
    id: newId(),
    schoolId: context.schoolId,
    postId,
    position,
    title: option.title.trim(),
    description: option.description?.trim() || null,
    isCorrect: option.isCorrect ?? false,
  };
}

const isBare = (option: PostOptionInput): option is { _id: string } => !("title" in option);

export function createPost({ body, context }: Call<"/post/create-post">): Reply<"/post/create-post"> {
  const checked = checkPost(context, body);
  if (checked.refusal !== undefined) return refuse(context, checked.refusal);
  if (body.options?.some(isBare)) return refuse(context, "optionMissing");
  const id = newId();
  const choosing = body.postData.type === "quiz" || body.postData.type === "poll";
  context.db.transaction((db) => {
    db.insert(posts)
      .values({
        id,
        schoolId: context.schoolId,
        ...checked.unit,
        authorId: null,
        type: body.postData.type,
        ...postColumns(body),
        isApproved: null,
        createdAt: context.now(),
      })
      .run();
    if (choosing) {
      const rows = (body.options ?? []).flatMap((option, position) =>
        isBare(option) ? [] : [newOption(context, id, position, option)],
      );
      db.insert(postOptions).values(rows).run();
    }
  });
  const [record] = postRecords(context, [postRow(context, id) as PostRow]);
  return { ...done(context, "created"), payload: { post: record as NonNullable<typeof record> } };
}

export function updatePost({ body, context }: Call<"/post/update-post">): Reply<"/post/update-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  if (row.type !== body.postData.type) return refuse(context, "typeFixed");
  const checked = checkPost(context, body);
  if (checked.refusal !== undefined) return refuse(context, checked.refusal);
  const stored = context.db.select().from(postOptions).where(eq(postOptions.postId, row.id)).all();
  const storedIds = new Set(stored.map((option) => option.id));
  const given = body.options ?? [];
  if (given.some((option) => option._id !== undefined && !storedIds.has(option._id))) {
    return refuse(context, "optionMissing");
  }
  const choosing = row.type === "quiz" || row.type === "poll";
  context.db.transaction((db) => {
    db.update(posts).set(postColumns(body)).where(eq(posts.id, row.id)).run();
    if (!choosing) return;
    const kept = new Set(given.flatMap((option) => (option._id === undefined ? [] : [option._id])));
    const dropped = [...storedIds].filter((id) => !kept.has(id));
    // A removed option takes its votes with it.
    if (dropped.length > 0) db.delete(postOptions).where(inArray(postOptions.id, dropped)).run();
    given.forEach((option, position) => {
      if (isBare(option)) {
        db.update(postOptions).set({ position }).where(eq(postOptions.id, option._id)).run();
      } else if (option._id !== undefined) {
        const { id: _, postId: __, ...fields } = newOption(context, row.id, position, option);
        db.update(postOptions).set(fields).where(eq(postOptions.id, option._id)).run();
      } else {
        db.insert(postOptions)
          .values(newOption(context, row.id, position, option))
          .run();
      }
    });
  });
  const [record] = postRecords(context, [postRow(context, row.id) as PostRow]);
  return { ...done(context, "updated"), payload: { post: record as NonNullable<typeof record> } };
}

export function deletePost({ body, context }: Call<"/post/delete-post">): Reply<"/post/delete-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  context.db.delete(posts).where(eq(posts.id, row.id)).run();
  return done(context, "deleted");
}

export function interactPost({ body, context }: Call<"/post/interact-post">): Reply<"/post/interact-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const mine = and(eq(postLikes.postId, row.id), eq(postLikes.likerId, context.account.id));
  const existing = context.db.select().from(postLikes).where(mine).get();
  if (existing === undefined) {
    context.db
      .insert(postLikes)
      .values({
        schoolId: context.schoolId,
        postId: row.id,
        likerId: context.account.id,
        createdAt: context.now(),
      })
      .run();
  } else {
    context.db.delete(postLikes).where(mine).run();
  }
  return { status: "success" };
}

export function bookmarkPost({ body, context }: Call<"/post/bookmark-post">): Reply<"/post/bookmark-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const mine = and(eq(postBookmarks.postId, row.id), eq(postBookmarks.schoolId, context.schoolId));
  if (context.db.select().from(postBookmarks).where(mine).get() === undefined) {
    context.db
      .insert(postBookmarks)
      .values({ schoolId: context.schoolId, postId: row.id, createdAt: context.now() })
      .run();
  } else {
    context.db.delete(postBookmarks).where(mine).run();
  }
  return { status: "success" };
}

function choose(context: SchoolContext, kind: "poll" | "quiz", postId: string, optionId: string) {
  const row = postRow(context, postId);
  if (row === undefined) return refuse(context, "postMissing");
  if (row.type !== kind) return refuse(context, "wrongKind");
  const option = context.db
    .select()
    .from(postOptions)
    .where(and(eq(postOptions.id, optionId), eq(postOptions.postId, row.id)))
    .get();
  if (option === undefined) return refuse(context, "optionMissing");
  const earlier = context.db
    .select()
    .from(postChoices)
    .where(and(eq(postChoices.postId, row.id), eq(postChoices.personId, context.account.id)))
    .get();
  if (earlier !== undefined) return refuse(context, "alreadyChosen");
  context.db
    .insert(postChoices)
    .values({
      schoolId: context.schoolId,
      postId: row.id,
      optionId: option.id,
      personId: context.account.id,
      createdAt: context.now(),
    })
    .run();
  return { status: "success" } as const;
}

export function submitPoll({ body, context }: Call<"/post/submit-poll">): Reply<"/post/submit-poll"> {
  return choose(context, "poll", body.postId, body.optionId);
}

export function submitQuiz({ body, context }: Call<"/post/submit-quiz">): Reply<"/post/submit-quiz"> {
  return choose(context, "quiz", body.postId, body.optionId);
}

export function controlPost({ body, context }: Call<"/post/control-post">): Reply<"/post/control-post"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  if (row.isApproved !== false) return refuse(context, "notWaiting");
  if (body.action === "accept") {
    context.db.update(posts).set({ isApproved: true }).where(eq(posts.id, row.id)).run();
    return done(context, "approved");
  }
  // A rejected post is not published: it goes.
  context.db.delete(posts).where(eq(posts.id, row.id)).run();
  return done(context, "rejected");
}

/** Lists that are not kept in time order page by position: the cursor is the next row's index. */
function offsetOf(cursor: string | null): number | undefined {
  const offset = cursor === null ? 0 : Number(cursor);
  return Number.isSafeInteger(offset) && offset >= 0 ? offset : undefined;
}

/** One page of a list read whole, from `offset`; the cursor is the index of the row after it. */
function slicePage<Item>(items: readonly Item[], offset: number, numItems: number) {
  const isDone = offset + numItems >= items.length;
  return {
    page: items.slice(offset, offset + numItems),
    cursor: isDone ? null : String(offset + numItems),
    isDone,
  };
}

/** The author id of a like or vote: the school's own account counts as the school (null). */
const authorIdOf = (context: SchoolContext, id: string) => (id === context.account.id ? null : id);

export function getInteractions({
  body,
  context,
}: Call<"/post/get-interactions">): Reply<"/post/get-interactions"> {
  const row = postRow(context, body.id);
  if (row === undefined) return refuse(context, "postMissing");
  const offset = offsetOf(body.pagination.cursor);
  if (offset === undefined) return cursorRefused(context);
  const likes = context.db
    .select()
    .from(postLikes)
    .where(eq(postLikes.postId, row.id))
    .orderBy(desc(postLikes.createdAt), asc(postLikes.likerId))
    .limit(body.pagination.numItems + 1)
    .offset(offset)
    .all();
  const shown = likes.slice(0, body.pagination.numItems);
  const author = authorsOf(
    context,
    shown.map((like) => authorIdOf(context, like.likerId)),
  );
  const isDone = likes.length <= body.pagination.numItems;
  return {
    status: "success",
    payload: {
      interactions: shown.map((like) => author(authorIdOf(context, like.likerId))),
      cursor: isDone ? null : String(offset + shown.length),
      isDone,
    },
  };
}

export function getHomeworksStudentOptions({
  body,
  context,
}: Call<"/post/get-homeworks-student-options">): Reply<"/post/get-homeworks-student-options"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const offset = offsetOf(body.pagination.cursor);
  if (offset === undefined) return cursorRefused(context);
  const options = context.db
    .select()
    .from(postOptions)
    .where(eq(postOptions.postId, row.id))
    .orderBy(asc(postOptions.position))
    .all();
  const choices = context.db
    .select()
    .from(postChoices)
    .where(eq(postChoices.postId, row.id))
    .orderBy(asc(postChoices.createdAt))
    .all();
  const author = authorsOf(
    context,
    choices.map((choice) => authorIdOf(context, choice.personId)),
  );
  const who = (personId: string) => author(authorIdOf(context, personId));
  const optionRecord = (option: (typeof options)[number]) => ({
    _id: option.id,
    title: option.title,
    description: option.description,
    isCorrect: option.isCorrect,
  });
  const { numItems } = body.pagination;
  if (body.pov === "option") {
    const { page, cursor, isDone } = slicePage(options, offset, numItems);
    const list = page.map((option) => {
      const voters = choices.filter((choice) => choice.optionId === option.id);
      return {
        ...optionRecord(option),
        count: voters.length,
        students: voters.map((choice) => who(choice.personId)),
      };
    });
    return { status: "success", payload: { options: list, cursor, isDone } };
  }
  const { page, cursor, isDone } = slicePage(choices, offset, numItems);
  const list = page.map((choice) => {
    const person = who(choice.personId);
    const option = options.find((each) => each.id === choice.optionId);
    return {
      _id: choice.personId,
      student: person,
      options: option === undefined ? [] : [optionRecord(option)],
    };
  });
  return { status: "success", payload: { students: list, cursor, isDone } };
}

function submissionRecords(context: SchoolContext, rows: (typeof homeworkSubmissions.$inferSelect)[]) {
  const files = filesById(
    context,
    rows.flatMap((row) => row.attachments),
  );
  const author = authorsOf(
    context,
    rows.map((row) => row.studentId),
  );
  return rows.map((row) => ({
    _id: row.id,
    student: author(row.studentId),
    note: row.note,
    response: row.response,
    attachments: row.attachments.flatMap((id) => files.get(id) ?? []),
    createdAt: row.createdAt,
  }));
}

export function getHomeworksStudents({
  body,
  context,
}: Call<"/post/get-homeworks-students">): Reply<"/post/get-homeworks-students"> {
  const row = postRow(context, body.homeworkId);
  if (row === undefined || row.type !== "homework") return refuse(context, "postMissing");
  const from = before(homeworkSubmissions, body.pagination.cursor);
  if (!from.ok) return cursorRefused(context);
  const rows = context.db
    .select()
    .from(homeworkSubmissions)
    .where(and(eq(homeworkSubmissions.postId, row.id), from.where))
    .orderBy(desc(homeworkSubmissions.createdAt), desc(homeworkSubmissions.id))
    .limit(body.pagination.numItems + 1)
    .all();
  const { page, cursor, isDone } = pageOf(rows, body.pagination.numItems);
  return { status: "success", payload: { homeworks: submissionRecords(context, page), cursor, isDone } };
}

export function respondHomework({
  body,
  context,
}: Call<"/post/respond-homework">): Reply<"/post/respond-homework"> {
  const found = context.db
    .select()
    .from(homeworkSubmissions)
    .where(
      and(eq(homeworkSubmissions.id, body.submissionId), eq(homeworkSubmissions.schoolId, context.schoolId)),
    )
    .get();
  if (found === undefined) return refuse(context, "submissionMissing");
  const response = body.note.trim();
  context.db.update(homeworkSubmissions).set({ response }).where(eq(homeworkSubmissions.id, found.id)).run();
  const [submission] = submissionRecords(context, [{ ...found, response }]);
  return {
    ...done(context, "responded"),
    payload: { submission: submission as NonNullable<typeof submission> },
  };
}

function commentRecords(context: SchoolContext, rows: CommentRow[]) {
  if (rows.length === 0) return [];
  const ids = rows.map((row) => row.id);
  const files = filesById(
    context,
    rows.flatMap((row) => row.attachments),
  );
  const author = authorsOf(
    context,
    rows.map((row) => row.authorId),
  );
  const likes = context.db.select().from(commentLikes).where(inArray(commentLikes.commentId, ids)).all();
  const replies = context.db
    .select({ parentId: postComments.parentId, id: postComments.id, createdAt: postComments.createdAt })
    .from(postComments)
    .where(inArray(postComments.parentId, ids))
    .orderBy(desc(postComments.createdAt))
    .all();
  return rows.map((row) => {
    const liked = likes.filter((like) => like.commentId === row.id);
    const last = replies.find((reply) => reply.parentId === row.id);
    return {
      _id: row.id,
      owner: author(row.authorId),
      content: row.content,
      createdAt: row.createdAt,
      attachments: row.attachments.flatMap((id) => files.get(id) ?? []),
      hasInteracted: liked.some((like) => like.likerId === context.account.id),
      interactionsCount: liked.length,
      ...(row.parentId === null ? {} : { parent: row.parentId }),
      ...(last === undefined ? {} : { lastComment: { _id: last.id } }),
    };
  });
}

function commentRow(context: SchoolContext, id: string): CommentRow | undefined {
  return context.db
    .select()
    .from(postComments)
    .where(and(eq(postComments.id, id), eq(postComments.schoolId, context.schoolId)))
    .get();
}

export function getComments({ body, context }: Call<"/post/get-comments">): Reply<"/post/get-comments"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const from = before(postComments, body.pagination.cursor);
  if (!from.ok) return cursorRefused(context);
  const rows = context.db
    .select()
    .from(postComments)
    .where(
      and(
        eq(postComments.postId, row.id),
        body.parentId === undefined
          ? isNull(postComments.parentId)
          : eq(postComments.parentId, body.parentId),
        from.where,
      ),
    )
    .orderBy(desc(postComments.createdAt), desc(postComments.id))
    .limit(body.pagination.numItems + 1)
    .all();
  const { page, cursor, isDone } = pageOf(rows, body.pagination.numItems);
  return { status: "success", payload: { comments: commentRecords(context, page), cursor, isDone } };
}

export function createComment({
  body,
  context,
}: Call<"/post/create-comment">): Reply<"/post/create-comment"> {
  const row = postRow(context, body.postId);
  if (row === undefined) return refuse(context, "postMissing");
  const { content, parent, attachments: files } = body.commentData;
  let parentId: string | null = null;
  if (parent !== undefined) {
    const target = commentRow(context, parent);
    if (target === undefined || target.postId !== row.id) return refuse(context, "commentMissing");
    // Replies hang under the top-level comment, whichever reply they answer.
    parentId = target.parentId ?? target.id;
  }
  if (!ownAttachments(context, files)) return refuse(context, "attachmentMissing");
  const id = newId();
  context.db
    .insert(postComments)
    .values({
      id,
      schoolId: context.schoolId,
      postId: row.id,
      parentId,
      authorId: null,
      content: content.trim(),
      attachments: files ?? [],
      createdAt: context.now(),
    })
    .run();
  const [comment] = commentRecords(context, [commentRow(context, id) as CommentRow]);
  return { ...done(context, "commented"), payload: { comment: comment as NonNullable<typeof comment> } };
}

export function interactComment({
  body,
  context,
}: Call<"/post/interact-comment">): Reply<"/post/interact-comment"> {
  const row = commentRow(context, body.commentId);
  if (row === undefined) return refuse(context, "commentMissing");
  const mine = and(eq(commentLikes.commentId, row.id), eq(commentLikes.likerId, context.account.id));
  if (context.db.select().from(commentLikes).where(mine).get() === undefined) {
    context.db
      .insert(commentLikes)
      .values({
        schoolId: context.schoolId,
        commentId: row.id,
        likerId: context.account.id,
        createdAt: context.now(),
      })
      .run();
  } else {
    context.db.delete(commentLikes).where(mine).run();
  }
  return { status: "success" };
}

export function deleteComment({
  body,
  context,
}: Call<"/post/delete-comment">): Reply<"/post/delete-comment"> {
  const row = commentRow(context, body.commentId);
  if (row === undefined) return refuse(context, "commentMissing");
  context.db.delete(postComments).where(eq(postComments.id, row.id)).run();
  return done(context, "commentDeleted");
}
